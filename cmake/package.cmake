# The Debian package: `cpack -G DEB` in the build folder makes
# korvel_<version>_<arch>.deb from the install rules, installed under /usr.
set(KORVEL_PACKAGE_MAINTAINER "KORVEL developers <korvel@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "KORVEL")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "static analysis of plane rigid frames")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "KORVEL analyses one plane rigid frame at a time by the matrix displacement\n"
    "method (linear statics) and answers with a text report in Simplified\n"
    "Chinese: the input echo, the displacements of every node and the end forces\n"
    "of every member. The frame is entered in a guided input or as raw data\n"
    "text; pictures of the frame and its diagrams are drawn and exported.\n"
    "The batch tool korvel-batch computes raw data files without a window.")
set(CPACK_PACKAGE_CONTACT "${KORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/korvel/korvel")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The installed programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The shared libraries come from the binaries (dpkg-shlibdeps); the program
# also needs at run time what it loads by name: the CJK font of its texts
# and Qt's Chinese translations. The xcb and offscreen platform plugins come
# with libqt6gui6, and SVG is drawn by QtSvg itself, so no plugin package
# is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KORVEL_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
endif()

include(CPack)
