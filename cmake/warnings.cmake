# Warnings for our own targets only: third-party code (GoogleTest built from
# source, say) is compiled with its own flags. They become errors only where
# we ask for it (the presets and CI), so that a newer compiler with a new
# warning never breaks a user's plain build.
option(GRIX_WARNINGS_AS_ERRORS "Treat compiler warnings in grix's own targets as errors" OFF)

function(grix_set_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
    if(GRIX_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    if(GRIX_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  endif()
endfunction()
