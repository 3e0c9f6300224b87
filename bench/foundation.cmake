# The logger's masked-out and written lines, and the MD5 of short keys.
fenn_bench(foundation_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/foundation_bench.cc
  DEPS foundation
)
