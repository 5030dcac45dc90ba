# What `cmake --install` puts where, and the .deb that CPack builds from it
# (`cmake --build --preset release --target package`).
#
#   bin/torvane-gmouse, bin/torvane-ctl
#   share/torvane-gmouse/config.ini            the shipped profiles with their factory sections
#   share/torvane-gmouse/skins/                the skin and the factory macros (defMacro.dat)
#   share/icons/hicolor/<N>x<N>/apps/, scalable/apps/   the program's icon
#   share/applications/torvane-gmouse.desktop  the menu entry
#   share/metainfo/torvane-gmouse.metainfo.xml the software centres' description
#   share/doc/torvane-gmouse/                  README.md, the opt-in uinput rule
#   lib/udev/rules.d/70-torvane-gmouse.rules   seat access to the mouse, plug-and-run driver
#   lib/systemd/user/torvane-driver.service    the driver without the window
#
# The programs find the shipped data at CMAKE_INSTALL_FULL_DATADIR/torvane-gmouse, so the prefix
# the programs are built with is the one they must be installed to; the package uses it too.

set(TORVANE_HOMEPAGE_URL "https://gmouse.torvane.example" CACHE STRING
    "The project's home page, named in the package and the AppStream metadata")
set(TORVANE_PACKAGE_MAINTAINER "Torvane GMouse developers <gmouse@torvane.example>" CACHE STRING
    "Maintainer field of the .deb")

set(TORVANE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/torvane-gmouse)
set(TORVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/torvane-gmouse)
set(TORVANE_FULL_DOC_DIR ${CMAKE_INSTALL_FULL_DATADIR}/doc/torvane-gmouse)
set(TORVANE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
# The screenshots of docs/screenshots as published on the home page.
set(TORVANE_SCREENSHOT_URL ${TORVANE_HOMEPAGE_URL}/screenshots)

install(TARGETS torvane-ctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/config.ini DESTINATION ${TORVANE_DATA_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/skins/ DESTINATION ${TORVANE_DATA_DIR}/skins)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${TORVANE_PACKAGING_DIR}/70-torvane-uinput.rules
        DESTINATION ${TORVANE_DOC_DIR})

# udev and systemd read these folders under /usr and /usr/local alike; they are not the
# architecture's library folder.
install(FILES ${TORVANE_PACKAGING_DIR}/70-torvane-gmouse.rules DESTINATION lib/udev/rules.d)
configure_file(${TORVANE_PACKAGING_DIR}/torvane-driver.service.in
               ${CMAKE_BINARY_DIR}/packaging/torvane-driver.service @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/torvane-driver.service DESTINATION lib/systemd/user)

if(TARGET torvane-gmouse)
  install(TARGETS torvane-gmouse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${TORVANE_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${TORVANE_PACKAGING_DIR}/torvane-gmouse.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${TORVANE_PACKAGING_DIR}/torvane-gmouse.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/torvane-gmouse.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/torvane-gmouse.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The .deb: one package with both programs; its library dependencies are read from the programs
# (dpkg-shlibdeps), the rest is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvane-gmouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Torvane")
set(CPACK_PACKAGE_CONTACT ${TORVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configuration utility and software driver of the Torvane gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Assigns functions to the seven buttons of the Torvane USB gaming mouse, sets its DPI stages,\n\
wheel and LED, records and edits macros, and sends one of five profiles to the mouse.\n\
While it runs, its driver performs the button functions on the computer (key\n\
combinations, program launches, screen lock, macro playback), also from the tray or,\n\
without the window, as the user service torvane-driver.service, which starts when\n\
the mouse is plugged in. torvane-ctl does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TORVANE_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Chinese captions need a font that has them; the icon folders need their theme.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, systemd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${TORVANE_PACKAGING_DIR}/postinst ${TORVANE_PACKAGING_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
