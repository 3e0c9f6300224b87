// The process-wide logger.
#include "shared/foundation/log.h"

#include <android/log.h>
#include <jni.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "platform/android/jni/JniHelper.h"
#include "platform/engine/file_utils.h"
#include "talk/base/timeutils.h"

namespace ravlen {
namespace {

constexpr int kPriorityDebug = ANDROID_LOG_DEBUG;
constexpr int kPriorityInfo = ANDROID_LOG_INFO;
constexpr int kPriorityWarning = ANDROID_LOG_WARN;
constexpr int kPriorityError = ANDROID_LOG_ERROR;

const char kJavaLoggerClass[] = "com/ravlen/DeviceHelper/OLog";

std::mutex g_instance_mutex;

int PriorityOf(unsigned level) {
  switch (level) {
    case Log::LOG_LEVEL_ERROR: return kPriorityError;
    case Log::LOG_LEVEL_WARNING: return kPriorityWarning;
    case Log::LOG_LEVEL_TRACE: return kPriorityDebug;
    case Log::LOG_LEVEL_INFO: return kPriorityInfo;
    case Log::LOG_LEVEL_DETAIL: return kPriorityInfo;
    case Log::LOG_LEVEL_CONSOLE: return kPriorityDebug;
    default: return kPriorityError;
  }
}

std::string WritableDirectory() { return vistrel::FileUtils::getInstance()->getWritablePath(); }

}  // namespace

std::atomic<Log*> Log::m_logger{nullptr};

Log* Log::getInstance() {
  Log* logger = m_logger.load(std::memory_order_acquire);
  if (logger != nullptr) return logger;
  std::lock_guard<std::mutex> lock(g_instance_mutex);
  logger = m_logger.load(std::memory_order_relaxed);
  if (logger == nullptr) {
    logger = new Log();
    m_logger.store(logger, std::memory_order_release);
  }
  return logger;
}

void Log::Destruct() {
  std::lock_guard<std::mutex> lock(g_instance_mutex);
  delete m_logger.exchange(nullptr);
}

void Log::writeLog(LOGLEVEL level, const char* tag, const char* format, ...) {
  // Masked-out lines cost no copy of the format.
  if (format == nullptr || (level & m_logMask.load(std::memory_order_relaxed)) == 0) return;
  va_list args;
  va_start(args, format);
  WriteLog(level, tag, std::string(format), args);
  va_end(args);
}

void Log::writeLog(LOGLEVEL level, const char* tag, std::string format, ...) {
  va_list args;
  va_start(args, format);
  WriteLog(level, tag, std::move(format), args);
  va_end(args);
}

void Log::WriteLog(LOGLEVEL level, const char* tag, std::string format, va_list args) {
  if ((level & m_logMask.load(std::memory_order_relaxed)) == 0) return;

  std::string message;
  if (format == "\t") {
    // Message-only form: the text in the tag position is the message and is
    // never read as a format.
    message = tag != nullptr ? tag : "";
    if (message.size() > kMaxLineLength) message.resize(kMaxLineLength);
    tag = m_defaultTag;
  } else {
    auto buffer = std::make_unique_for_overwrite<char[]>(kMaxLineLength + 1);
    int length = std::vsnprintf(buffer.get(), kMaxLineLength + 1, format.c_str(), args);
    if (length > 0) message.assign(buffer.get(), std::min<size_t>(length, kMaxLineLength));
  }

  // The line feed is cut off too when the message fills the whole line.
  std::string line = message;
  if (line.size() < kMaxLineLength) line.push_back('\n');

  __android_log_write(PriorityOf(level), tag != nullptr ? tag : "", line.c_str());

  if (level == LOG_LEVEL_CONSOLE) return;
  if (m_fileWrite.load(std::memory_order_relaxed) || level == LOG_LEVEL_ERROR) writeToFile(line);
}

void Log::writeToFile(std::string line) {
  std::string path = getLogFileName();
  std::ofstream file(path, std::ios::out | std::ios::app);
  if (!file.is_open()) {
    std::string text = "Can't Open " + path + " Log File";
    __android_log_write(kPriorityError, "File Error", text.c_str());
    return;
  }
  file << line;
}

std::string Log::getLogFileName() {
  std::string name;
  {
    std::lock_guard<std::mutex> lock(m_fileNameMutex);
    name = m_fileName;
  }
  if (name.empty()) {
    std::string stamp = getTimeStamp();
    name = stamp.substr(0, stamp.find(' ')) + ".log.txt";
  }
  return WritableDirectory() + name;
}

std::string Log::getTimeStamp() {
  time_t seconds = static_cast<time_t>(talk_base::WallClockMicros() / talk_base::kNumMicrosecsPerSec);
  tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, length);
}

void Log::setLogMask(unsigned mask) { m_logMask.store(mask, std::memory_order_relaxed); }

unsigned Log::getLogMask() const { return m_logMask.load(std::memory_order_relaxed); }

void Log::setFileWrite(bool on, std::string fileName) {
  m_fileWrite.store(on, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(m_fileNameMutex);
    m_fileName = std::move(fileName);
  }
  std::fprintf(stderr, "ravlen::Log::setFileWrite(%s)\n", on ? "true" : "false");
  setFileWriteJNI(on);
}

void setFileWriteJNI(bool on) {
  vistrel::JniHelper::callStaticVoidMethod(kJavaLoggerClass, "setFileWrite", "(Z)V", on);
}

}  // namespace ravlen

// Entry points of the Java logger; each creates the logger when it is missing.
extern "C" JNIEXPORT jstring JNICALL Java_com_ravlen_DeviceHelper_OLog_getLogFileName(JNIEnv* env,
                                                                                   jclass) {
  return vistrel::JniHelper::newStringUTF(env, ravlen::Log::getInstance()->getLogFileName());
}

extern "C" JNIEXPORT jstring JNICALL Java_com_ravlen_DeviceHelper_OLog_getTimeStamp(JNIEnv* env,
                                                                                 jclass) {
  ravlen::Log::getInstance();
  return vistrel::JniHelper::newStringUTF(env, ravlen::Log::getTimeStamp());
}
