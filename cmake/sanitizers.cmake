# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build: every
# target, tests included. Any report aborts the process, so a test that
# trips one fails.
option(GRIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GRIX_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "GRIX_SANITIZE needs GCC or Clang")
  endif()
  set(GRIX_SANITIZER_FLAGS
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${GRIX_SANITIZER_FLAGS})
  add_link_options(${GRIX_SANITIZER_FLAGS})
  # Tests that limit the address space skip themselves under the sanitizers.
  add_compile_definitions(GRIX_SANITIZED=1)
endif()
