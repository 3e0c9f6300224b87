# The XMPP client on a real socket and thread: client, pump, socket, task base,
# server address cache and the guarded message loop.
list(APPEND XMPP_SOURCES
  guardedthread.cc
  serveraddresscache.cc
  xmppclient.cc
  xmpppump.cc
  xmppsocket.cc
  xmpptask.cc
)
