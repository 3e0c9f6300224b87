# The XMPP client on a real socket and thread: client, pump, socket, task base,
# server address cache and the guarded message loop.
list(APPEND XMPP_SOURCES
  guardedthread.cc
  ratelimitmanager.cc
  serveraddresscache.cc
  xmppclient.cc
  xmpppump.cc
  xmppsocket.cc
  xmpptask.cc
)

list(APPEND XMPP_TEST_SOURCES
  tests/guardedthread_test.cc
  tests/ratelimitmanager_test.cc
  tests/serveraddresscache_test.cc
  tests/xmppclient_test.cc
  tests/xmpptask_test.cc
)

# End to end on loopback sockets: against the scripted game service, and TLS
# against a peer of the test's own.
fenn_test(xmpp_client_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/client_service_test.cc
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/xmppsocket_test.cc
  DEPS xmpp fake_service_process
  LABELS "xmpp;tsan"
)

fenn_fuzz(xmpp_client_fuzz SOURCES fuzz/xmppclient_fuzz.cc DEPS xmpp)
