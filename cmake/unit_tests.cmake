# Unit tests sit beside their modules: each part of src/ names its own test
# files here, and tests/CMakeLists.txt builds all of them into one program.
function(grix_unit_tests)
  foreach(source IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY GRIX_UNIT_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
endfunction()

# A part's library, for the fuzz build's instrumented copy of them all.
function(grix_register_library target)
  set_property(GLOBAL APPEND PROPERTY GRIX_LIBRARIES ${target})
endfunction()
