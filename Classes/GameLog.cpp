// The offline game's logging entry point.
#include "Classes/GameLog.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Formats messages and writes those whose level shares a bit with this mask: with mask 1, level 3
// passes and level 2 is dropped.
int g_mask = 1;

}  // namespace

void GameLog(int level, const char* tag, const char* format, ...) {
  if ((level & g_mask) == 0) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 1023 characters.
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  std::fprintf(stderr, "%s: %s\n", tag, text);
}

int SetGameLogMask(int mask) {
  const int previous = g_mask;
  g_mask = mask;
  return previous;
}
