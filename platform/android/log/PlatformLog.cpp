// The platform log stand-in: keeps entries in memory and echoes them to standard error.
#include "platform/android/log/PlatformLog.h"

#include <android/log.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace fenn::android {
namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<LogEntry>& kept() {
  static std::deque<LogEntry> entries;
  return entries;
}

std::atomic<bool> g_echo{true};
std::atomic<int> g_echoPriority{0};

char priorityLetter(int priority) {
  static const char kLetters[] = "??VDIWEFS";
  return priority >= 0 && priority <= ANDROID_LOG_SILENT ? kLetters[priority] : '?';
}

}  // namespace

std::vector<LogEntry> PlatformLog::entries() {
  std::lock_guard<std::mutex> lock(logMutex());
  return {kept().begin(), kept().end()};
}

std::vector<LogEntry> PlatformLog::entriesWithTag(const std::string& tag) {
  std::vector<LogEntry> out;
  std::lock_guard<std::mutex> lock(logMutex());
  for (const LogEntry& entry : kept()) {
    if (entry.tag == tag) out.push_back(entry);
  }
  return out;
}

void PlatformLog::clear() {
  std::lock_guard<std::mutex> lock(logMutex());
  kept().clear();
}

void PlatformLog::setEcho(bool on) { g_echo = on; }

void PlatformLog::setEchoPriority(int minimum) { g_echoPriority = minimum; }

}  // namespace fenn::android

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
  using fenn::android::LogEntry;
  LogEntry entry{prio, tag ? tag : "", text ? text : ""};
  const int written = static_cast<int>(entry.text.size());
  std::lock_guard<std::mutex> lock(fenn::android::logMutex());
  if (fenn::android::g_echo && prio >= fenn::android::g_echoPriority) {
    // The text goes out as an argument: it is never a format.
    std::fprintf(stderr, "%c/%s: %s%s", fenn::android::priorityLetter(prio), entry.tag.c_str(),
                 entry.text.c_str(),
                 !entry.text.empty() && entry.text.back() == '\n' ? "" : "\n");
  }
  auto& entries = fenn::android::kept();
  if (entries.size() == fenn::android::PlatformLog::kMaxEntries) entries.pop_front();
  entries.push_back(std::move(entry));
  return written;
}

extern "C" int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
  if (!fmt) return __android_log_write(prio, tag, nullptr);
  va_list copy;
  va_copy(copy, ap);
  const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (needed < 0) return __android_log_write(prio, tag, nullptr);
  std::string text(static_cast<size_t>(needed), '\0');
  std::vsnprintf(text.data(), text.size() + 1, fmt, ap);
  return __android_log_write(prio, tag, text.c_str());
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int written = __android_log_vprint(prio, tag, fmt, ap);
  va_end(ap);
  return written;
}
