// The XMPP engine's one path to the process logger.
#include "xmpp/xmpplog.h"

#include <cstdarg>
#include <cstdio>

namespace buzz {

void XmppLog(int level, const char* format, ...) {
  // Only errors are written, as with the process logger's default mask.
  if (level != 1) return;
  va_list args;
  va_start(args, format);
  std::fputs("xmpp: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}

}  // namespace buzz
