# The Debian package: `cpack -G DEB` in a build directory makes kelvora_<version>_<arch>.deb of
# what the install rules lay out, under /usr (the program directory in /usr/lib/kelvora, the
# command /usr/bin/kelvora, the applications menu entry and the icon). The libraries the program
# links are declared by dpkg-shlibdeps; what Qt loads at run time is declared here.
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR Tarnwell)
set(CPACK_PACKAGE_CONTACT "Tarnwell <support@tarnwell.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop companion: reminders, web updates and programs on schedule")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvora lives behind a tray icon and runs a set of assistants: a web update watcher, reminders, a program launcher, a calendar, a file grabber, to-do lists and a clipboard with several buffers.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.tarnwell.example/kelvora/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugins (X11, Wayland) are only recommended by Qt's own packages; a desktop
# program cannot start without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Lets Qt follow the desktop's theme, dark ones included, on GTK-based desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-gtk-platformtheme)
include(CPack)
