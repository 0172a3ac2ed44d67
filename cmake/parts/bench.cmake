# Micro-benchmarks of the hot stages. Built with every build so that they keep
# compiling; run by bench/run.sh, never by the test suite.
option(GRIX_BUILD_BENCHMARKS "Build the micro-benchmarks (needs Google Benchmark)" ON)
if(GRIX_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  file(GLOB GRIX_MICROBENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/micro/*.cpp)
  add_executable(grix_microbench ${GRIX_MICROBENCH_SOURCES})
  target_link_libraries(grix_microbench PRIVATE grix_core benchmark::benchmark_main)
  grix_set_warnings(grix_microbench)
endif()
