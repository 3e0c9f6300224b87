// The login adapter over the session hub; here its wall-clock helpers, which
// every timer of the table reads.
#ifndef CLASSES_MAINAPP_H_
#define CLASSES_MAINAPP_H_

class MainApp {
 public:
  // Seconds since 1970 on the wall clock, with millisecond resolution.
  // Any thread.
  static double GetUTCTimeIntervalSince1970();
  // |t| (seconds since 1970) minus now: positive while |t| is ahead.
  static double GetUTCTimeIntervalSinceCurrent(double t);
};

#endif  // CLASSES_MAINAPP_H_
