# Test helpers for compressed and OS/2 BMPs, and the fuzz regressions that
# the unit tests replay.
if(TARGET grix_unit_tests)
  target_sources(grix_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/bmp_variants.cpp)
endif()
