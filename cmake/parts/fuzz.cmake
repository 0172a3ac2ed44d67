# The libFuzzer targets: the conversion, grix-view's decoders, the GIF reader and the
# reader of settings files. The program's sources are compiled a second time with
# coverage instrumentation so that the ordinary library and tests stay plain.
option(GRIX_FUZZ "Build the libFuzzer targets (Clang only)" OFF)

if(GRIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "GRIX_FUZZ needs Clang; the fuzz target is not built")
  else()
    # Every part's sources, named as each part's CMakeLists names them, and
    # every part's include root: the layers are the ordinary build's to check.
    set(GRIX_FUZZ_SOURCES)
    set(GRIX_FUZZ_INCLUDES)
    get_property(GRIX_PART_LIBRARIES GLOBAL PROPERTY GRIX_LIBRARIES)
    foreach(library IN LISTS GRIX_PART_LIBRARIES)
      get_target_property(sources ${library} SOURCES)
      get_target_property(folder ${library} SOURCE_DIR)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
        list(APPEND GRIX_FUZZ_SOURCES ${source})
      endforeach()
      get_target_property(includes ${library} INTERFACE_INCLUDE_DIRECTORIES)
      list(APPEND GRIX_FUZZ_INCLUDES ${includes})
    endforeach()
    list(REMOVE_DUPLICATES GRIX_FUZZ_INCLUDES)
    add_library(grix_core_fuzz STATIC ${GRIX_FUZZ_SOURCES})
    target_include_directories(grix_core_fuzz PUBLIC ${GRIX_FUZZ_INCLUDES})
    # The PNG reader and grix-view's PNG export.
    target_link_libraries(grix_core_fuzz PUBLIC grix::spng)
    if(GRIX_HAVE_GIFLIB)
      target_link_libraries(grix_core_fuzz PUBLIC grix::gif)
      # The reader table holds the GIF reader's row.
      target_compile_definitions(grix_core_fuzz PUBLIC GRIX_HAVE_GIFLIB)
    endif()
    target_compile_options(grix_core_fuzz PRIVATE -fsanitize=fuzzer-no-link)
    grix_set_warnings(grix_core_fuzz)

    # A libFuzzer target linked with grix_core_fuzz; its sources are paths
    # in the source tree.
    function(grix_add_fuzzer name)
      list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
      add_executable(${name} ${ARGN})
      target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
      target_link_options(${name} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${name} PRIVATE grix_core_fuzz)
      grix_set_warnings(${name})
    endfunction()

    grix_add_fuzzer(grix_convert_fuzzer fuzz/convert_fuzzer.cpp fuzz/exercise_input.cpp)
    grix_add_fuzzer(grix_view_fuzzer fuzz/view_fuzzer.cpp)
    grix_add_fuzzer(grix_settings_fuzzer fuzz/settings_fuzzer.cpp)

    # The GIF reader alone, its frames by index and by colour.
    if(GRIX_HAVE_GIFLIB)
      grix_add_fuzzer(grix_gif_fuzzer fuzz/gif_fuzzer.cpp)
    endif()

    grix_add_fuzzer(grix_aseprite_fuzzer fuzz/aseprite_fuzzer.cpp)

    # Every seed and regression once through the target, as a plain test.
    if(GRIX_TESTING)
      add_test(NAME fuzz_seeds_replay
        COMMAND grix_convert_fuzzer -runs=0
          ${PROJECT_SOURCE_DIR}/fuzz/seeds ${PROJECT_SOURCE_DIR}/fuzz/regressions)
      add_test(NAME fuzz_settings_seeds_replay
        COMMAND grix_settings_fuzzer -runs=0 ${PROJECT_SOURCE_DIR}/fuzz/settings-seeds)
      if(GRIX_HAVE_GIFLIB)
        add_test(NAME fuzz_gif_seeds_replay COMMAND grix_gif_fuzzer -runs=0 ${PROJECT_SOURCE_DIR}/fuzz/gif-seeds)
      endif()
      # The sprites of the corpus where it lies, as the Aseprite target's seeds.
      if(IS_DIRECTORY "${GRIX_CORPUS_DIR}/aseprite")
        add_test(NAME fuzz_aseprite_corpus_replay
          COMMAND grix_aseprite_fuzzer -runs=0 "${GRIX_CORPUS_DIR}/aseprite")
      endif()
    endif()
  endif()
endif()
