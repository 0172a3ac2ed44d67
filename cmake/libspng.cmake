# libspng (and the zlib it brings), as the one target grix::spng.
#   Debian, Ubuntu:  apt-get install libspng-dev   (pkg-config file spng.pc)
#   MSYS2:           pacman -S mingw-w64-x86_64-libspng
#   vcpkg:           vcpkg install libspng         (CMake package SPNG)
# A cross-build names a folder with include/spng.h and a static
# lib/libspng.a in GRIX_LIBSPNG_ROOT (scripts/mingw_libspng.sh makes one for
# MinGW-w64, scripts/emscripten_deps.sh one for the web build); zlib then
# comes static from the toolchain's root, or from GRIX_ZLIB_STATIC.
set(GRIX_LIBSPNG_ROOT "" CACHE PATH "Folder of a static libspng: include/spng.h and lib/libspng.a")

if(GRIX_LIBSPNG_ROOT)
  find_path(GRIX_SPNG_INCLUDE_DIR spng.h PATHS "${GRIX_LIBSPNG_ROOT}/include"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(GRIX_SPNG_LIBRARY NAMES libspng.a PATHS "${GRIX_LIBSPNG_ROOT}/lib"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  # The archive, never the import library of zlib1.dll: the program must
  # not need a DLL beside it.
  find_library(GRIX_ZLIB_STATIC NAMES libz.a)
  if(NOT GRIX_SPNG_INCLUDE_DIR OR NOT GRIX_SPNG_LIBRARY)
    message(FATAL_ERROR "GRIX_LIBSPNG_ROOT=${GRIX_LIBSPNG_ROOT} holds no include/spng.h and lib/libspng.a "
      "(scripts/mingw_libspng.sh builds them for MinGW-w64, scripts/emscripten_deps.sh for emscripten)")
  endif()
  if(NOT GRIX_ZLIB_STATIC)
    message(FATAL_ERROR "No static zlib (libz.a) for this toolchain; on Debian: apt-get install libz-mingw-w64-dev")
  endif()
  add_library(grix::spng STATIC IMPORTED)
  set_target_properties(grix::spng PROPERTIES
    IMPORTED_LOCATION "${GRIX_SPNG_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${GRIX_SPNG_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
    INTERFACE_LINK_LIBRARIES "${GRIX_ZLIB_STATIC}")
  message(STATUS "libspng: static, from ${GRIX_LIBSPNG_ROOT}")
  return()
endif()

add_library(grix::spng INTERFACE IMPORTED)
# The PNG reader checks the header's CRC itself with zlib's crc32, so zlib
# is linked directly, not only through libspng.
find_package(ZLIB QUIET)
if(NOT ZLIB_FOUND)
  message(FATAL_ERROR "zlib was not found; on Debian: apt-get install zlib1g-dev (libspng-dev brings it)")
endif()
find_package(SPNG CONFIG QUIET)
if(TARGET spng::spng)
  set_target_properties(grix::spng PROPERTIES INTERFACE_LINK_LIBRARIES "spng::spng;ZLIB::ZLIB")
  message(STATUS "libspng: CMake package SPNG (spng::spng)")
elseif(TARGET spng::spng_static)
  set_target_properties(grix::spng PROPERTIES INTERFACE_LINK_LIBRARIES "spng::spng_static;ZLIB::ZLIB")
  message(STATUS "libspng: CMake package SPNG (spng::spng_static)")
else()
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    # Debian's build calls it spng, the upstream CMake build libspng.
    pkg_search_module(GRIX_PC_SPNG QUIET IMPORTED_TARGET spng libspng)
  endif()
  if(NOT TARGET PkgConfig::GRIX_PC_SPNG)
    message(FATAL_ERROR
      "libspng was not found (neither a CMake package SPNG nor a pkg-config file spng.pc). Install it:\n"
      "  Debian, Ubuntu: apt-get install libspng-dev pkg-config\n"
      "  MSYS2:          pacman -S mingw-w64-x86_64-libspng\n"
      "  vcpkg:          vcpkg install libspng\n"
      "or point CMAKE_PREFIX_PATH at the folder it is installed in.")
  endif()
  set_target_properties(grix::spng PROPERTIES INTERFACE_LINK_LIBRARIES "PkgConfig::GRIX_PC_SPNG;ZLIB::ZLIB")
  message(STATUS "libspng: pkg-config ${GRIX_PC_SPNG_MODULE_NAME} ${GRIX_PC_SPNG_VERSION}")
endif()
