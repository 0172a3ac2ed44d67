# Toolchain file of the web build (preset web): emscripten's own, wherever
# it is installed: an emsdk (EMSDK), an EMSCRIPTEN root, the folder of the
# emcc on PATH, or Debian's package (/usr/share/emscripten).
set(_grix_emscripten_roots)
if(DEFINED ENV{EMSDK})
  list(APPEND _grix_emscripten_roots "$ENV{EMSDK}/upstream/emscripten")
endif()
if(DEFINED ENV{EMSCRIPTEN})
  list(APPEND _grix_emscripten_roots "$ENV{EMSCRIPTEN}")
endif()
find_program(_grix_emcc emcc)
if(_grix_emcc)
  get_filename_component(_grix_emcc "${_grix_emcc}" REALPATH)
  get_filename_component(_grix_emcc_dir "${_grix_emcc}" DIRECTORY)
  list(APPEND _grix_emscripten_roots "${_grix_emcc_dir}")
endif()
list(APPEND _grix_emscripten_roots /usr/share/emscripten /usr/lib/emscripten)

foreach(root IN LISTS _grix_emscripten_roots)
  if(EXISTS "${root}/cmake/Modules/Platform/Emscripten.cmake")
    include("${root}/cmake/Modules/Platform/Emscripten.cmake")
    return()
  endif()
endforeach()
message(FATAL_ERROR "emscripten was not found (looked in: ${_grix_emscripten_roots}). "
  "On Debian: bash scripts/emscripten_deps.sh, which installs the emscripten package.")
