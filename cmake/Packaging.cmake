# The Debian package of the game, built with `cpack -G DEB` in a build tree (the release
# preset for a package to ship), a native package with its copyright file, changelog and
# manual pages from docs/. Its library dependencies come from dpkg-shlibdeps; the
# fonts and Qt's Wayland platform are loaded at run time, so they are named here.
set(CPACK_PACKAGE_NAME vellora)
set(CPACK_PACKAGE_VENDOR "Vellora")
set(CPACK_PACKAGE_CONTACT "Vellora developers <games@vellora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle with glossy balls (Chinese interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellora is a single-player tile-matching puzzle: join pairs of balls with the\n\
same face by a line of at most two turns before the clock runs out. Ten levels,\n\
hints, a leaderboard and a Simplified-Chinese interface.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface's Song face, in the order the game prefers them. The bitmap Song of
# xfonts-wqy comes after Zen Hei, so with either of these it is never used: an X font package
# is not worth a dependency (Debian's policy asks packages not to depend on one). Qt's own
# texts (buttons, menus of the edit box) in Chinese come with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei | fonts-arphic-uming, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
