# giflib, as the one target grix::gif, when it is there: the GIF reader is
# built with it and left out without it, so that a plain build on a machine
# without giflib still configures and builds (GRIX_HAVE_GIFLIB says which).
#   Debian, Ubuntu:  apt-get install libgif-dev   (CMake's FindGIF finds it)
# The Windows and web builds are to get a static giflib built from Debian's
# source package, as libspng is.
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
