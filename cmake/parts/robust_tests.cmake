# Test helpers for compressed and OS/2 BMPs, and the driver through which the
# unit tests replay the fuzzer's findings.
if(TARGET grix_unit_tests)
  target_sources(grix_unit_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/support/bmp_variants.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/exercise_input.cpp)
  target_include_directories(grix_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endif()
