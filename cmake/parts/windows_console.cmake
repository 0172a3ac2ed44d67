# A cross build for Windows tested through Wine: grix.exe on a console
# window (Wine's, on a pseudo-terminal that script opens) shows its message
# as Japanese text to a Japanese user, not as its Shift_JIS bytes read in
# another code page, and in English to anyone else.
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR AND BUILD_TESTING)
  find_program(GRIX_SCRIPT script)
  if(GRIX_SCRIPT)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    add_test(NAME windows.console_window_shows_japanese
      COMMAND ${GRIX_SCRIPT} -qc "${emulator} $<TARGET_FILE:grix>" /dev/null)
    # The pass pattern alone decides: grix ends with status 1 here. Wine
    # takes the code page from LC_CTYPE (not 932 here) and the user's
    # language from LC_MESSAGES.
    set_tests_properties(windows.console_window_shows_japanese PROPERTIES
      ENVIRONMENT "LC_ALL=;LANG=;LC_CTYPE=C.UTF-8;LC_MESSAGES=ja_JP.UTF-8"
      PASS_REGULAR_EXPRESSION "ファイルが指定されていません。"
      TIMEOUT 60)
    add_test(NAME windows.console_window_shows_english
      COMMAND ${GRIX_SCRIPT} -qc "${emulator} $<TARGET_FILE:grix>" /dev/null)
    set_tests_properties(windows.console_window_shows_english PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8"
      PASS_REGULAR_EXPRESSION "No file name given\\."
      TIMEOUT 60)
  endif()
endif()
