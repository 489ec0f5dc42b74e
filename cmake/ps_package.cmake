# `make package`: a DEB of what `cmake --install` puts under /usr. Depends: the shared libraries the two
# programs link (dpkg-shlibdeps) and the GL drivers SDL opens (cmake/ps_package_depends.cmake.in, run by
# cpack).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pathsprint)
set(CPACK_PACKAGE_VENDOR "the pathsprint authors")
# The address a packager answers at; debian/control names the same one.
set(PS_MAINTAINER "pathsprint authors <maintainers@pathsprint.org>" CACHE STRING "The packages' maintainer")
set(CPACK_PACKAGE_CONTACT "${PS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-button 3D racing game against three runners")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A 3D racing game played with one control: your runner moves while you hold
it and stops the moment you let go. Dodge the obstacles, beat up to three
opponents over 51 levels and spend your winnings on new runners in the store.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PS_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(ps_programs $<TARGET_FILE:pathsprint>)
if(TARGET pathsprint-window)
  list(APPEND ps_programs $<TARGET_FILE:pathsprint-window>)
  # SDL opens the GL library by name (libGL on X11, where it runs unless told otherwise); it pulls in Mesa.
  set(ps_runtime_drivers libgl1)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/ps_package_depends.cmake.in ${CMAKE_BINARY_DIR}/ps_package_depends.cmake.gen @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/ps_package_depends.cmake INPUT ${CMAKE_BINARY_DIR}/ps_package_depends.cmake.gen)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/ps_package_depends.cmake)
include(CPack)
