# Installing and packaging: the program with its help document, the desktop
# entry, record file type, icons and AppStream data. `cmake --install build
# --prefix DIR` lays them out under DIR; `cpack` in the build folder makes a
# Debian package.
include(GNUInstallDirs)

set(QM820_APP_ID io.github.qm820_veriz.QM820_VEriz)
set(QM820_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(QM820_ICON_DIR ${CMAKE_SOURCE_DIR}/resources/icons)

install(TARGETS QM820_VEriz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds its help below <prefix>/share/QM820_VEriz when there is
# none beside it.
install(FILES ${QM820_HELP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/QM820_VEriz/Help)
install(FILES ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QM820_DESKTOP_DIR}/qm820_veriz-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 32 48 64 128 256)
  install(FILES ${QM820_ICON_DIR}/qm820_veriz_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QM820_APP_ID}.png)
endforeach()
install(FILES ${QM820_ICON_DIR}/qm820_veriz.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QM820_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qm820-veriz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Graph viewer for QM820 controller record files")
set(CPACK_PACKAGE_CONTACT "QM820_VEriz developers <qm820-veriz@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the program links come from dpkg-shlibdeps; the window
# system plugins, Qt's Chinese translation and the help viewer are loaded
# or started at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm, xdg-utils, fonts-noto-cjk")
include(CPack)

# The installed layout works: the program starts from its prefix, and the
# desktop entry and AppStream data pass the freedesktop checks.
add_test(NAME install_into_prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DPREFIX=${CMAKE_BINARY_DIR}/install-test -DAPP_ID=${QM820_APP_ID}
                 -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/install_check.cmake)
add_test(NAME desktop_file_valid
         COMMAND desktop-file-validate ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.desktop)
add_test(NAME metainfo_valid
         COMMAND appstreamcli validate --no-net ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.metainfo.xml)
