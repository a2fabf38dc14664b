# The Debian package of the game, built with `cpack -G DEB` in a build tree (the release
# preset for a package to ship). Its library dependencies come from dpkg-shlibdeps; the
# fonts and Qt's Wayland platform are loaded at run time, so they are named here.
set(CPACK_PACKAGE_NAME vellora)
set(CPACK_PACKAGE_VENDOR "Vellora")
set(CPACK_PACKAGE_CONTACT "Vellora developers <games@vellora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle with glossy balls (Chinese interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellora is a single-player tile-matching puzzle: join pairs of balls with the same face\n\
by a line of at most two turns before the clock runs out. Ten levels, hints, a\n\
leaderboard and a Simplified-Chinese interface.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ORBA_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface's Song face, in the order the game prefers them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei | xfonts-wqy | fonts-arphic-uming, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
