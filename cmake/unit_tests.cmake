# Unit tests sit beside their modules: each part of src/ names its own test
# files here, and tests/CMakeLists.txt builds all of them into one program.
# Each call's tests compile with the include folders of their part's library
# (see cmake/layers.cmake), so that a test sees what its module sees; one
# that needs more names what it links:
#   grix_unit_tests(png_export_test.cpp LINKS grix_input)
function(grix_unit_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LINKS")
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME part)
  set(sources "")
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  get_property(sets GLOBAL PROPERTY GRIX_UNIT_TEST_SETS)
  list(LENGTH sets index)
  set(set ${part}_${index})
  set_property(GLOBAL APPEND PROPERTY GRIX_UNIT_TEST_SETS ${set})
  set_property(GLOBAL PROPERTY GRIX_UNIT_TEST_SOURCES_${set} ${sources})
  set_property(GLOBAL PROPERTY GRIX_UNIT_TEST_LINKS_${set} grix_${part} ${arg_LINKS})
endfunction()
