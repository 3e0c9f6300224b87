# The desktop window under a virtual X server: frames of the offline table
# presented to it, and its resident memory over twenty offline games.
if(FENN_BENCH AND TARGET engine_desktop_testing AND TARGET classes_offline_testing)
  foreach(name desktop_frame_bench desktop_memory_bench)
    fenn_bench(${name}
      SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cc
      DEPS engine_desktop engine_desktop_testing classes_offline_testing classes_app classes engine engine_testing talk
    )
    target_compile_definitions(${name} PRIVATE FENN_ASSET_DIR="${FENN_ASSET_DIR}")
    add_dependencies(${name} assets)
  endforeach()
endif()

# The desktop program's processor time while the screen waits for the player.
if(FENN_BENCH AND TARGET fenn_desktop AND TARGET engine_desktop_testing)
  fenn_bench(desktop_cpu_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_cpu_bench.cc
    DEPS engine_desktop_testing
  )
  target_compile_definitions(desktop_cpu_bench PRIVATE FENN_DESKTOP_PROGRAM="$<TARGET_FILE:fenn_desktop>")
  add_dependencies(desktop_cpu_bench fenn_desktop)
endif()
