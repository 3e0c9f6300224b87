// The process-wide logger: level mask, platform log and the day log file.
#ifndef SHARED_FOUNDATION_LOG_H_
#define SHARED_FOUNDATION_LOG_H_

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

namespace ravlen {

class Log {
 public:
  // Single-bit levels. A line is written when its level shares a bit with
  // the mask.
  enum LOGLEVEL : unsigned {
    LOG_LEVEL_ERROR = 1,
    LOG_LEVEL_WARNING = 2,
    LOG_LEVEL_TRACE = 4,
    LOG_LEVEL_INFO = 8,
    LOG_LEVEL_DETAIL = 16,
    LOG_LEVEL_CONSOLE = 32,
  };

  // Longest message and line kept; longer output is cut.
  static constexpr size_t kMaxLineLength = 65535;

  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // The instance, created on first use.
  static Log* getInstance();
  // Deletes the instance; the next getInstance starts afresh.
  static void Destruct();

  // printf-style line. A null format writes nothing.
  void writeLog(LOGLEVEL level, const char* tag, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // The same with a string format. With the default format ("\t") this is
  // the message-only form: |tag| is the whole message, written as it stands.
  void writeLog(LOGLEVEL level, const char* tag, std::string format = "\t", ...);
  // The worker behind both overloads.
  void WriteLog(LOGLEVEL level, const char* tag, std::string format, va_list args);

  // Appends one line (ending in a line feed) to the log file.
  void writeToFile(std::string line);
  // Full path of the log file: the writable directory plus the set file name,
  // or the local date plus ".log.txt".
  std::string getLogFileName();
  // Local time "%Y-%m-%d %H:%M:%S" on the process clock.
  static std::string getTimeStamp();

  // The level mask; it starts at 1.
  void setLogMask(unsigned mask);
  unsigned getLogMask() const;
  // File write for every level but 32, and the file name to use (empty: the
  // day name). Also tells the Java logger.
  void setFileWrite(bool on, std::string fileName);

  static std::atomic<Log*> m_logger;

 private:
  Log() = default;
  ~Log() = default;

  std::atomic<unsigned> m_logMask{LOG_LEVEL_ERROR};
  std::atomic<bool> m_fileWrite{false};
  const char* m_defaultTag = "\t";
  std::mutex m_fileNameMutex;
  std::string m_fileName;  // guarded by m_fileNameMutex
};

// Passes the file-write flag to the Java logger only.
void setFileWriteJNI(bool on);

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_LOG_H_
