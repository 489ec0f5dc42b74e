# `make package`: a DEB of what `cmake --install` puts under /usr, depending on the shared libraries the
# installed binary links, as dpkg-shlibdeps finds them, and nothing else.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pathsprint)
set(CPACK_PACKAGE_VENDOR "the pathsprint authors")
set(CPACK_PACKAGE_CONTACT "the pathsprint authors <pathsprint@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hold to run and race three runners to the finish")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
