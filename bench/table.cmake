# Benchmarks of the table model.
if(TARGET classes_fakes)
  fenn_bench(table_events_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_events_bench.cpp
    DEPS classes_fakes classes talk
  )
endif()
