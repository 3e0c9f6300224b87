# Stanza parsing into element trees beside raw expat.
fenn_bench(xml_parse_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_parse_bench.cc
  DEPS talk
)
