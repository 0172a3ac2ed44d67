# The CMake package, beside the programs it names: find_package(grix CONFIG)
# from an install prefix or an unpacked package.
include(CMakePackageConfigHelpers)

# In share/, not lib/: a build for a device searches no multiarch library
# folder of the host, and the package holds nothing of one architecture.
set(GRIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_DATADIR}/cmake/grix)
install(EXPORT grix-targets NAMESPACE grix:: FILE grix-targets.cmake DESTINATION ${GRIX_INSTALL_CMAKEDIR})
# A program that runs on the host serves a build for any target: a 32-bit
# device build must accept the package of a 64-bit host.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/grix-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES
    ${PROJECT_SOURCE_DIR}/cmake/package/grix-config.cmake
    ${PROJECT_SOURCE_DIR}/cmake/package/grix_add_assets.cmake
    ${PROJECT_BINARY_DIR}/package/grix-config-version.cmake
  DESTINATION ${GRIX_INSTALL_CMAKEDIR})
