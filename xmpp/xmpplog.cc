// The XMPP engine's one path to the process logger.
#include "xmpp/xmpplog.h"

#include <cstdarg>

#include "shared/foundation/log.h"

namespace buzz {

void XmppLog(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ravlen::Log::getInstance()->WriteLog(static_cast<ravlen::Log::LOGLEVEL>(level), "XMPP",
                                       format, args);
  va_end(args);
}

}  // namespace buzz
