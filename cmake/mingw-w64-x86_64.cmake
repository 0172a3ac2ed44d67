# Cross-builds grix.exe for 64-bit Windows with Debian's MinGW-w64 and runs
# the tests through Wine:
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRIX_MINGW_PREFIX x86_64-w64-mingw32)
# The -posix compilers give std::thread & co. a working runtime; GoogleTest
# wants it.
set(CMAKE_C_COMPILER ${GRIX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRIX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GRIX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GRIX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static, so that the executables need only the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and test discovery run the .exe files through Wine. wine64 itself
# (not the wrapper script, which wants a 32-bit Wine as well).
find_program(GRIX_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(GRIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GRIX_WINE})
endif()
