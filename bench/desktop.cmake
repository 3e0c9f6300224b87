# Frames of the offline table presented to a window under a virtual X server.
if(FENN_BENCH AND TARGET engine_desktop_testing AND TARGET classes_offline_testing)
  fenn_bench(desktop_frame_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_frame_bench.cc
    DEPS engine_desktop engine_desktop_testing classes_offline_testing classes_app classes engine engine_testing talk
  )
  target_compile_definitions(desktop_frame_bench PRIVATE FENN_ASSET_DIR="${FENN_ASSET_DIR}")
endif()
