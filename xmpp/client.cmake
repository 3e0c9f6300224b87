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

list(APPEND XMPP_TEST_SOURCES
  tests/guardedthread_test.cc
  tests/serveraddresscache_test.cc
  tests/xmppclient_test.cc
  tests/xmpptask_test.cc
)
