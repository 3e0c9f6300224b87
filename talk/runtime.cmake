# Threads and message queues, socket server, async sockets, TLS adapter, tasks.
list(APPEND TALK_SOURCES
  base/asyncsocket.cc
  base/ipaddress.cc
  base/messagehandler.cc
  base/messagequeue.cc
  base/physicalsocketserver.cc
  base/resolver.cc
  base/socketaddress.cc
  base/ssladapter.cc
  base/task.cc
  base/taskparent.cc
  base/taskrunner.cc
  base/thread.cc
)

list(APPEND TALK_TEST_SOURCES
  tests/physicalsocketserver_test.cc
  tests/socketaddress_test.cc
  tests/ssladapter_test.cc
  tests/task_test.cc
  tests/thread_test.cc
)
