# Table pushes on a loopback socket through the client to the main thread.
if(TARGET classes_protocol_testing)
  fenn_bench(table_push_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_push_bench.cpp
    DEPS classes_protocol_testing classes_protocol classes session engine xmpp talk
  )
endif()
