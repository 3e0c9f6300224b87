// The engine's debug log: printf-style lines echoed to standard error and
// kept in memory for tests. Debug lines are kept too but echoed only when the
// debug echo is on.
#ifndef PLATFORM_ENGINE_ENGINE_LOG_H_
#define PLATFORM_ENGINE_ENGINE_LOG_H_

#include <string>
#include <vector>

namespace vistrel {

// Writes one line. |format| is a printf format written in the code, never
// outside text (pass such text as an argument of "%s").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one debug line: kept like the others, echoed only with the debug echo on.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Turns the echo of debug lines on or off (the default).
void setDebugEcho(bool on);

// The most recent lines (at most kMaxKeptLogLines), oldest first.
constexpr size_t kMaxKeptLogLines = 1000;
std::vector<std::string> getLogLines();
void clearLogLines();

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ENGINE_LOG_H_
