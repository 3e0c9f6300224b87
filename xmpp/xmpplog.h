// The XMPP engine's one path to the process logger.
#ifndef XMPP_XMPPLOG_H_
#define XMPP_XMPPLOG_H_

namespace buzz {

// printf-style line at a logger level (1 errors, 4 tracing). Outside text
// goes only into the arguments, never into |format|.
void XmppLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace buzz

#endif  // XMPP_XMPPLOG_H_
