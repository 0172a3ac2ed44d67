# Micro-benchmarks of the hot stages. Built with every build that has Google
# Benchmark, so that they keep compiling; run by bench/run.sh, never by the
# test suite.
# Like the tests, they are for working on grix: off with BUILD_TESTING, and
# in a build that holds grix as a part.
option(GRIX_BUILD_BENCHMARKS "Build the micro-benchmarks when Google Benchmark is there" ${GRIX_TESTING})
if(GRIX_BUILD_BENCHMARKS)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: the micro-benchmarks are left out")
  else()
    add_executable(grix_microbench
      ${PROJECT_SOURCE_DIR}/bench/micro/dither_bench.cpp
      ${PROJECT_SOURCE_DIR}/bench/micro/encode_rows_bench.cpp
      ${PROJECT_SOURCE_DIR}/bench/micro/source_text_bench.cpp)
    target_link_libraries(grix_microbench PRIVATE grix_core benchmark::benchmark_main)
    grix_set_warnings(grix_microbench)
  endif()
endif()
