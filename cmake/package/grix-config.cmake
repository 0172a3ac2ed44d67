# find_package(grix CONFIG): the installed programs as grix::grix and
# grix::grix-view, and grix_add_assets() to turn a game's art into a library.
# The programs run on the machine that builds, so a build for another
# system (a device's toolchain file) takes them as they are.
include(${CMAKE_CURRENT_LIST_DIR}/grix-targets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/grix_add_assets.cmake)
