# The software renderer drawing a busy table-sized scene.
fenn_bench(renderer_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/renderer_bench.cc
  DEPS snapshot_scenes
)
