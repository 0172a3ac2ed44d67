# giflib, as the one target grix::gif, when it is there: the GIF reader is
# built with it and left out without it, so that a plain build on a machine
# without giflib still configures and builds (GRIX_HAVE_GIFLIB says which).
#   Debian, Ubuntu:  apt-get install libgif-dev   (CMake's FindGIF finds it)
# A cross-build names a folder with include/gif_lib.h and a static
# lib/libgif.a in GRIX_GIFLIB_ROOT (scripts/mingw_giflib.sh makes one for
# MinGW-w64, scripts/emscripten_deps.sh one for the web build); a folder
# named that does not hold them stops the configuration, since a build
# asked for giflib must not quietly lose the GIF reader.
set(GRIX_GIFLIB_ROOT "" CACHE PATH "Folder of a static giflib: include/gif_lib.h and lib/libgif.a")

if(GRIX_GIFLIB_ROOT)
  find_path(GRIX_GIF_INCLUDE_DIR gif_lib.h PATHS "${GRIX_GIFLIB_ROOT}/include"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(GRIX_GIF_LIBRARY NAMES libgif.a PATHS "${GRIX_GIFLIB_ROOT}/lib"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT GRIX_GIF_INCLUDE_DIR OR NOT GRIX_GIF_LIBRARY)
    message(FATAL_ERROR "GRIX_GIFLIB_ROOT=${GRIX_GIFLIB_ROOT} holds no include/gif_lib.h and lib/libgif.a "
      "(scripts/mingw_giflib.sh builds them for MinGW-w64, scripts/emscripten_deps.sh for emscripten)")
  endif()
  add_library(grix::gif STATIC IMPORTED)
  set_target_properties(grix::gif PROPERTIES
    IMPORTED_LOCATION "${GRIX_GIF_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${GRIX_GIF_INCLUDE_DIR}")
  set(GRIX_HAVE_GIFLIB ON)
  message(STATUS "giflib: static, from ${GRIX_GIFLIB_ROOT}")
  return()
endif()

find_package(GIF 5 QUIET)
if(TARGET GIF::GIF)
  add_library(grix::gif INTERFACE IMPORTED)
  set_target_properties(grix::gif PROPERTIES INTERFACE_LINK_LIBRARIES GIF::GIF)
  set(GRIX_HAVE_GIFLIB ON)
  message(STATUS "giflib: ${GIF_LIBRARIES} (version ${GIF_VERSION})")
else()
  set(GRIX_HAVE_GIFLIB OFF)
  message(STATUS "giflib 5 was not found: the GIF reader is left out "
    "(on Debian: apt-get install libgif-dev, or bash scripts/install_build_deps.sh)")
endif()
