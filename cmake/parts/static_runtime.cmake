# A run of grix is often a single small file, so start-up counts: linking the
# C++ runtime in saves loading and relocating libstdc++ in every process.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  option(GRIX_STATIC_RUNTIME "Link libstdc++ and libgcc statically into grix" ON)
  if(GRIX_STATIC_RUNTIME)
    target_link_options(grix PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endif()
