# The controller's text fitting against the label's fixed metrics.
if(TARGET classes_offline_testing)
  fenn_bench(text_fitting_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_fitting_bench.cpp
    DEPS classes_offline_testing classes_app classes engine engine_testing foundation talk
  )
endif()
