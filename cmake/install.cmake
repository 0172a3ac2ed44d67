# Everything that `cmake --install` and the packages put on a user's disk.
include(GNUInstallDirs)

if(WIN32)
  # One flat folder, as the zip unpacks it: the programs and, beside them,
  # what to read in a text editor.
  set(GRIX_INSTALL_BINDIR .)
  set(GRIX_INSTALL_DOCDIR .)
else()
  set(GRIX_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(GRIX_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

# The export names them for the CMake package (cmake/package.cmake).
install(TARGETS grix grix-view EXPORT grix-targets RUNTIME DESTINATION ${GRIX_INSTALL_BINDIR})

set(grix_pages grix grix-view)
# The pages' version line comes from the project() line, like the banner's:
# what is installed is made from these configured copies.
foreach(page IN LISTS grix_pages)
  configure_file(man/${page}.1 ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
endforeach()
set(grix_installed_pages "")
set(grix_page_files "")
if(WIN32)
  # Windows has no man: the pages go along as plain text with CR LF, made
  # by groff when it is there to make them.
  find_program(GRIX_GROFF groff)
  if(GRIX_GROFF)
    foreach(page IN LISTS grix_pages)
      set(text ${PROJECT_BINARY_DIR}/packaging/${page}.txt)
      add_custom_command(OUTPUT ${text}
        COMMAND ${CMAKE_COMMAND} -DGROFF=${GRIX_GROFF}
          -DIN=${PROJECT_BINARY_DIR}/man/${page}.1 -DOUT=${text}
          -P ${PROJECT_SOURCE_DIR}/packaging/windows_text.cmake
        DEPENDS ${PROJECT_BINARY_DIR}/man/${page}.1 packaging/windows_text.cmake
        COMMENT "Rendering ${page}.1 as text" VERBATIM)
      list(APPEND grix_page_files ${text})
      list(APPEND grix_installed_pages ${GRIX_INSTALL_DOCDIR}/${page}.txt)
    endforeach()
  else()
    message(STATUS "groff not found: the manual pages are not installed")
  endif()
  # grix.exe holds zlib, libspng and giflib, whose notices go along with it.
  foreach(doc README.md:README.txt LICENSE:LICENSE.txt
      packaging/THIRD-PARTY-NOTICES.txt:THIRD-PARTY-NOTICES.txt)
    string(REPLACE ":" ";" doc "${doc}")
    list(GET doc 0 from)
    list(GET doc 1 to)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${to}
      COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${from}
        -DOUT=${PROJECT_BINARY_DIR}/packaging/${to}
        -P ${PROJECT_SOURCE_DIR}/packaging/windows_text.cmake
      DEPENDS ${from} packaging/windows_text.cmake VERBATIM)
    list(APPEND grix_page_files ${PROJECT_BINARY_DIR}/packaging/${to})
  endforeach()
  # The README links the manual's pages, which go along beside it with
  # CR LF too, under the names the links give.
  file(GLOB grix_manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
  set(grix_manual_files "")
  foreach(page IN LISTS grix_manual_pages)
    cmake_path(GET page FILENAME name)
    set(text ${PROJECT_BINARY_DIR}/packaging/docs/${name})
    add_custom_command(OUTPUT ${text}
      COMMAND ${CMAKE_COMMAND} -DIN=${page} -DOUT=${text}
        -P ${PROJECT_SOURCE_DIR}/packaging/windows_text.cmake
      DEPENDS ${page} packaging/windows_text.cmake VERBATIM)
    list(APPEND grix_manual_files ${text})
  endforeach()
  add_custom_target(grix_docs ALL DEPENDS ${grix_page_files} ${grix_manual_files})
  install(FILES ${grix_page_files} DESTINATION ${GRIX_INSTALL_DOCDIR})
  install(FILES ${grix_manual_files} DESTINATION ${GRIX_INSTALL_DOCDIR}/docs)
else()
  # Compressed as Debian wants them, without a time stamp so that every
  # build gives the same bytes; man reads them as they are.
  foreach(page IN LISTS grix_pages)
    set(copy ${PROJECT_BINARY_DIR}/packaging/${page}.1)
    add_custom_command(OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/man/${page}.1 ${copy}
      COMMAND gzip -9nf ${copy}
      DEPENDS ${PROJECT_BINARY_DIR}/man/${page}.1 VERBATIM)
    list(APPEND grix_page_files ${copy}.gz)
    list(APPEND grix_installed_pages ${CMAKE_INSTALL_MANDIR}/man1/${page}.1.gz)
  endforeach()
  add_custom_target(grix_docs ALL DEPENDS ${grix_page_files})
  install(FILES ${grix_page_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # bash-completion loads a command's file by the command's name.
  install(FILES packaging/completions/grix packaging/completions/grix-view
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  # copyright is the licence in Debian's machine-readable form; Debian also
  # wants the changelog, compressed like the pages.
  set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
    COMMAND gzip -9nf ${changelog}
    DEPENDS packaging/changelog VERBATIM)
  add_custom_target(grix_changelog ALL DEPENDS ${changelog}.gz)
  install(FILES README.md packaging/copyright ${changelog}.gz DESTINATION ${GRIX_INSTALL_DOCDIR})
  # The README links the manual's pages, which go beside it under the names
  # the links give.
  install(DIRECTORY docs/ DESTINATION ${GRIX_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md")
endif()

if(GRIX_TESTING)
  # Installs into a fresh prefix and has man render both pages.
  add_test(NAME install.programs_and_manuals
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DPREFIX=${PROJECT_BINARY_DIR}/install-check
      -DBINDIR=${GRIX_INSTALL_BINDIR}
      "-DPAGES=${grix_installed_pages}"
      -DEXE_SUFFIX=${CMAKE_EXECUTABLE_SUFFIX}
      "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      -P ${PROJECT_SOURCE_DIR}/cmake/install_check.cmake)
  set_tests_properties(install.programs_and_manuals PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED: man is not installed")
endif()
