// The engine's debug log.
#include "platform/engine/engine_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace vistrel {

namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<std::string>& keptLines() {
  static std::deque<std::string> lines;
  return lines;
}

std::atomic<bool> g_debugEcho{false};

__attribute__((format(printf, 2, 0))) void writeLine(bool echo, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    line.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(length));
  }

  std::lock_guard<std::mutex> lock(logMutex());
  if (echo) std::fprintf(stderr, "vistrel: %s\n", line.c_str());
  auto& lines = keptLines();
  lines.push_back(std::move(line));
  if (lines.size() > kMaxKeptLogLines) lines.pop_front();
}

}  // namespace

void log(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  writeLine(true, format, args);
  va_end(args);
}

void logDebug(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  writeLine(g_debugEcho.load(std::memory_order_relaxed), format, args);
  va_end(args);
}

void setDebugEcho(bool on) { g_debugEcho.store(on, std::memory_order_relaxed); }

std::vector<std::string> getLogLines() {
  std::lock_guard<std::mutex> lock(logMutex());
  return std::vector<std::string>(keptLines().begin(), keptLines().end());
}

void clearLogLines() {
  std::lock_guard<std::mutex> lock(logMutex());
  keptLines().clear();
}

}  // namespace vistrel
