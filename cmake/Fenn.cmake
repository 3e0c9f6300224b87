# Build helpers shared by every layer.

set(FENN_WARNINGS -Wall -Wextra)
# GCC 12 at -O3 (the Release build) warns of overlapping copies inside its own
# std::string code for plain concatenations and literal assignments (GCC bug
# 105329, a false positive fixed in GCC 13): that one warning is off there only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND FENN_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(FENN_WERROR)
  list(APPEND FENN_WARNINGS -Werror)
endif()

if(FENN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(FENN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(FENN_FUZZ)
  # Undefined behaviour ends a run, as in the sanitizer build.
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set_property(GLOBAL PROPERTY FENN_SYSTEM_LAYERS "")
set_property(GLOBAL PROPERTY FENN_FUZZ_TARGETS "")
set_property(GLOBAL PROPERTY FENN_FUZZ_CHECKS "")
set_property(GLOBAL PROPERTY FENN_TSAN_TESTS "")

# fenn_layer(NAME SOURCES ... DEPS ... [PRIVATE_DEPS ...] [NOT_SYSTEM])
# A static library for one layer folder. Its headers are included from the
# repository root ("talk/base/thread.h"). Layers that form the shipped system
# library are linked into it whole unless NOT_SYSTEM is given.
function(fenn_layer name)
  cmake_parse_arguments(L "NOT_SYSTEM" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${FENN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  if(NOT L_NOT_SYSTEM)
    set_property(GLOBAL APPEND PROPERTY FENN_SYSTEM_LAYERS ${name})
  endif()
endfunction()

# fenn_test(NAME SOURCES ... DEPS ... [ENV k=v ...] [LABELS ...] [TIMEOUT s]
#           [TSAN_FILTER gtest-filter])
# One GoogleTest binary registered with CTest as a single test. In the TSan
# build the test runs only the cases that TSAN_FILTER selects (when given):
# cases that add little there but minutes of time stay out.
function(fenn_test name)
  cmake_parse_arguments(T "" "TIMEOUT;TSAN_FILTER" "SOURCES;DEPS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${FENN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(FENN_TSAN AND T_TSAN_FILTER)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=${T_TSAN_FILTER})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    if("tsan" IN_LIST T_LABELS)
      set_property(GLOBAL APPEND PROPERTY FENN_TSAN_TESTS ${name})
    endif()
  endif()
endfunction()

# fenn_fuzz(NAME SOURCES ... DEPS ... [CHECK_INPUT file])
# A libFuzzer target, built only in the fuzz build (clang). Its seeds are the
# files of corpus/NAME beside its first source; every target keeps some.
# With CHECK_INPUT it is a check instead: a target that must fail on that
# input with a sanitizer report, which the fuzz stage runs to show that a
# report ends a run.
function(fenn_fuzz name)
  cmake_parse_arguments(F "" "CHECK_INPUT" "SOURCES;DEPS" ${ARGN})
  if(NOT FENN_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  if(F_CHECK_INPUT)
    get_filename_component(input "${F_CHECK_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY FENN_FUZZ_CHECKS ${name})
    set_property(GLOBAL PROPERTY FENN_FUZZ_ARGUMENT_${name} "${input}")
    return()
  endif()
  list(GET F_SOURCES 0 first)
  get_filename_component(first "${first}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(dir "${first}" DIRECTORY)
  set(seeds "${dir}/corpus/${name}")
  file(GLOB seed_files "${seeds}/*")
  if(NOT seed_files)
    message(FATAL_ERROR "fuzz target ${name} has no seeds in ${seeds}")
  endif()
  set_property(GLOBAL APPEND PROPERTY FENN_FUZZ_TARGETS ${name})
  set_property(GLOBAL PROPERTY FENN_FUZZ_ARGUMENT_${name} "${seeds}")
endfunction()

# fenn_bench(NAME SOURCES ... DEPS ...)
function(fenn_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT FENN_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${FENN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# The shipped shared library: every system layer linked whole.
function(fenn_add_system_library)
  get_property(layers GLOBAL PROPERTY FENN_SYSTEM_LAYERS)
  if(NOT layers)
    return()
  endif()
  add_library(fenn SHARED ${PROJECT_SOURCE_DIR}/cmake/fenn_library.cpp)
  # Every object of every layer goes in, once, even where one layer also
  # reaches fenn through another layer's DEPS; the layers then add their
  # outside libraries.
  foreach(layer IN LISTS layers)
    target_sources(fenn PRIVATE $<TARGET_OBJECTS:${layer}>)
  endforeach()
  target_link_libraries(fenn PRIVATE ${layers})
endfunction()

# Writes the fuzz targets for scripts/test, one a line: fuzz_targets.txt has
# each target's path and its seed directory, fuzz_checks.txt each check's
# path and its input, tab-separated. Adds the aggregate targets fuzz_all and
# tsan_all that the fuzz and TSan builds build.
function(fenn_write_fuzz_list)
  get_property(tsan_tests GLOBAL PROPERTY FENN_TSAN_TESTS)
  add_custom_target(tsan_all)
  if(tsan_tests)
    add_dependencies(tsan_all ${tsan_tests})
  endif()
  get_property(targets GLOBAL PROPERTY FENN_FUZZ_TARGETS)
  get_property(checks GLOBAL PROPERTY FENN_FUZZ_CHECKS)
  add_custom_target(fuzz_all)
  if(targets OR checks)
    add_dependencies(fuzz_all ${targets} ${checks})
  endif()
  foreach(kind IN ITEMS targets checks)
    string(TOUPPER ${kind} list)
    get_property(names GLOBAL PROPERTY FENN_FUZZ_${list})
    set(content "")
    foreach(t IN LISTS names)
      get_property(argument GLOBAL PROPERTY FENN_FUZZ_ARGUMENT_${t})
      string(APPEND content "$<TARGET_FILE:${t}>\t${argument}\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_${kind}.txt CONTENT "${content}")
  endforeach()
endfunction()
