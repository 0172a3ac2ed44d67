# The packages a user installs, made by `cpack` in a build folder: a Debian
# package from a native Release build, a zip from the Windows cross-build.
# Both take what cmake/install.cmake installs.
set(CPACK_PACKAGE_NAME grix)
set(CPACK_PACKAGE_VENDOR "the grix authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "converter from BMP and PNG pictures to the image formats of a four-grey handheld")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# What gets installed is stripped; the build folder keeps its symbols.
set(CPACK_STRIP_FILES ON)
# Packages are built as root or not, under any umask: the modes must not
# depend on it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  # grix-1.1.0-win64.zip unpacks into a folder grix-1.1.0-win64.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # Debian's maintainer is whoever builds and answers for the package, which
  # the sources cannot know: the builder names themself at configure time,
  # or Debian's tools' DEBFULLNAME and DEBEMAIL do. Without either, the
  # address is one in .invalid, the name reserved for an address that does
  # not exist, which is the truth then; an example.org one would pretend to
  # be a sample of a real one.
  if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
      set(grix_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    else()
      set(grix_default_maintainer "$ENV{DEBEMAIL}")
    endif()
  else()
    set(grix_default_maintainer "grix local build <no-maintainer@grix.invalid>")
  endif()
  set(GRIX_PACKAGE_MAINTAINER "${grix_default_maintainer}" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")
  if(GRIX_PACKAGE_MAINTAINER MATCHES "@grix\\.invalid>$")
    message(STATUS "The Debian package names no maintainer: "
      "-DGRIX_PACKAGE_MAINTAINER=\"Name <address>\" names one")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRIX_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # CPack puts the summary above it as the synopsis and indents the lines.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"grix converts palette BMP pictures (4 or 8 bits per pixel, uncompressed or
run-length compressed) and indexed PNG pictures into the image formats of a
small handheld with a four-level grey screen: .pgd images, .pid icons, .psp
sprites, or any of them as C source. With -c the colours decide the grey
levels, so true-colour PNG and BMP pictures and palettes in any order
convert too. grix-view shows such a file on a terminal or turns it back
into a BMP or a PNG.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
