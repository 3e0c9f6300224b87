// The engine's debug log: printf-style lines echoed to standard error and
// kept in memory for tests.
#ifndef PLATFORM_ENGINE_ENGINE_LOG_H_
#define PLATFORM_ENGINE_ENGINE_LOG_H_

#include <string>
#include <vector>

namespace vistrel {

// Writes one line. |format| is a printf format written in the code, never
// outside text (pass such text as an argument of "%s").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The most recent lines (at most kMaxKeptLogLines), oldest first.
constexpr size_t kMaxKeptLogLines = 1000;
std::vector<std::string> getLogLines();
void clearLogLines();

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ENGINE_LOG_H_
