# Writes a text file for the Windows zip: IN as it is, or, with GROFF set,
# the manual page IN rendered as plain text (no bold or underline, which a
# text editor would show as backspaces). Line ends become CR LF, which
# every Windows editor shows as lines.
# Run as: cmake -DIN=... -DOUT=... [-DGROFF=/usr/bin/groff] -P windows_text.cmake
if(GROFF)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C
      "${GROFF}" -man -Tascii -P-cbou -ww "${IN}"
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff ${IN} (status ${result}) says:\n${warnings}")
  endif()
else()
  file(READ "${IN}" text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
