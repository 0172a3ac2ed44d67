# grix-view, the preview program, and the install of both programs with
# their manual pages.
include(GNUInstallDirs)

add_executable(grix-view src/view/main.cpp)
grix_set_warnings(grix-view)
target_link_libraries(grix-view PRIVATE grix_core)

install(TARGETS grix grix-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/grix.1 man/grix-view.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET grix_e2e_tests)
  target_compile_definitions(grix_e2e_tests PRIVATE GRIX_VIEW_BINARY="$<TARGET_FILE:grix-view>")
  add_dependencies(grix_e2e_tests grix-view)
endif()

if(BUILD_TESTING)
  # Installs into a fresh prefix and has man render both pages.
  add_test(NAME install.programs_and_manuals
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DPREFIX=${PROJECT_BINARY_DIR}/install-check
      -DBINDIR=${CMAKE_INSTALL_BINDIR}
      -DMANDIR=${CMAKE_INSTALL_MANDIR}
      -DEXE_SUFFIX=${CMAKE_EXECUTABLE_SUFFIX}
      "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      -P ${PROJECT_SOURCE_DIR}/cmake/install_check.cmake)
  set_tests_properties(install.programs_and_manuals PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED: man is not installed")
endif()

# The terminal test opens pseudo-terminals; glibc keeps forkpty in libutil.
if(TARGET grix_e2e_tests AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_libraries(grix_e2e_tests PRIVATE util)
endif()
