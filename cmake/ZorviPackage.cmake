# The Debian package, made by CPack from the install rules: `cpack --config CPackConfig.cmake` in a
# Linux build tree (scripts/package.sh does it) gives zorvi_<version>_<architecture>.deb. The
# Windows installers are made by makensis from an installed tree instead (packaging/windows).
if(WIN32)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Zorvi authors")
set(ZORVI_PACKAGE_MAINTAINER "Zorvi authors <zorvi@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZORVI_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start programs one after another at login")
file(READ ${CMAKE_SOURCE_DIR}/packaging/debian/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link are found by dpkg-shlibdeps, with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The launcher loads libsystemd's sd-bus only to show its status as a notification in a Wayland
# session without X, so the library is no dependency of the package's files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsystemd0")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# DESTDIR set while staging, so that the install rules leave the machine's own caches alone.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# One package holding both components; tests and benchmarks have no install rules.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
