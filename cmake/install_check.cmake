# Installs the build into a fresh prefix, checks that both programs and both
# manual pages arrive, and has man render each page with warnings on; pages
# already rendered as text (.txt, for Windows) are read as they are. When
# man is not there to ask it says so, and the test counts as skipped.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin
#   "-DPAGES=share/man/man1/grix.1.gz;..." [-DEXE_SUFFIX=.exe -DEMULATOR=wine]
#   -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${out}${err}")
endif()

set(pages "")
foreach(page IN LISTS PAGES)
  list(APPEND pages "${PREFIX}/${page}")
endforeach()
foreach(program grix grix-view)
  set(path "${PREFIX}/${BINDIR}/${program}${EXE_SUFFIX}")
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
  # Any exit status will do: it only has to start.
  execute_process(COMMAND ${EMULATOR} "${path}" RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
  if(NOT ran MATCHES "^[0-9]+$")
    message(FATAL_ERROR "installed ${program} does not run: ${ran}")
  endif()
endforeach()
foreach(page IN LISTS pages)
  if(NOT EXISTS "${page}")
    message(FATAL_ERROR "not installed: ${page}")
  endif()
endforeach()

set(man_pages "")
foreach(page IN LISTS pages)
  if(page MATCHES "\\.txt$")
    file(READ "${page}" text)
    if(NOT text MATCHES "SYNOPSIS" OR NOT text MATCHES "EXIT STATUS")
      message(FATAL_ERROR "${page} holds no synopsis or exit statuses:\n${text}")
    endif()
  else()
    list(APPEND man_pages "${page}")
  endif()
endforeach()
if(man_pages STREQUAL "")
  return()
endif()

find_program(MAN man)
if(NOT MAN)
  message("SKIPPED: man is not installed, the pages are not rendered")
  return()
endif()
foreach(page IN LISTS man_pages)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 LC_ALL=C
      "${MAN}" --warnings -l "${page}"
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${page} (status ${result}) says:\n${warnings}")
  endif()
  if(NOT text MATCHES "SYNOPSIS" OR NOT text MATCHES "EXIT STATUS")
    message(FATAL_ERROR "man -l ${page} rendered no synopsis or exit statuses:\n${text}")
  endif()
endforeach()
