# The engine's stanza parser beside raw expat, and large stanzas.
if(TARGET xmpp)
  fenn_bench(xml_parse_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_parse_bench.cc
    DEPS xmpp talk
  )
endif()
