# One frame of the table screen at its busiest: the update alone, and with a
# full redraw.
if(TARGET classes_offline_testing)
  fenn_bench(table_screen_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_screen_bench.cpp
    DEPS classes_offline_testing classes_app classes engine engine_testing snapshot_scenes foundation talk
  )
endif()
