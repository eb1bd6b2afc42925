# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` installs, under /usr. dpkg-shlibdeps (package dpkg-dev)
# finds the libraries the program links; the Qt plug-ins it loads at run
# time (the X11 platform, SVG icons) are named by hand.
set(CPACK_PACKAGE_NAME quellary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Marrowby)
set(CPACK_PACKAGE_CONTACT "Marrowby <quellary@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of a private media collection")
set(CPACK_PACKAGE_DESCRIPTION "Quellary keeps a catalogue of software CDs, music CDs, Zip disks, other
disks, video tapes and cassette tapes. A catalogue is a table that is typed
into, filled from a folder or an audio CD (with titles from a CDDB server),
sorted, searched, exported and printed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quellary.example.org/")
include(CPack)
