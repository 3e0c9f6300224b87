// The login adapter's wall clock, read from the one process clock.
#include "Classes/MainApp.h"

#include <cstdint>

#include "talk/base/timeutils.h"

double MainApp::GetUTCTimeIntervalSince1970() {
  // Whole milliseconds: the value never carries a finer fraction.
  const int64_t millis = talk_base::WallClockMicros() / talk_base::kNumMicrosecsPerMillisec;
  return static_cast<double>(millis) / 1000.0;
}

double MainApp::GetUTCTimeIntervalSinceCurrent(double t) {
  return t - GetUTCTimeIntervalSince1970();
}
