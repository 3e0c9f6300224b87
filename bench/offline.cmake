# A whole offline game on the virtual clock.
if(FENN_BENCH AND TARGET classes_offline_testing)
  fenn_bench(offline_game_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/offline_game_bench.cpp
    DEPS classes_offline_testing classes_app classes engine engine_testing snapshot_scenes foundation talk
  )
  add_dependencies(offline_game_bench assets)
endif()
