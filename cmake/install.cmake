# Everything that `cmake --install` and the packages put on a user's disk.
include(GNUInstallDirs)

install(TARGETS grix grix-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The pages' version line comes from the project() line, like the banner's.
foreach(page grix.1 grix-view.1)
  configure_file(man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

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
