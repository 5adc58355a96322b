# Installing and packaging: the program with its help document, the desktop
# entry, record file type, icons and AppStream data. `cmake --install build
# --prefix DIR` lays them out under DIR; `cpack` in the build folder makes a
# Debian package.
include(GNUInstallDirs)

set(QM820_APP_ID io.github.qm820_veriz.QM820_VEriz)
set(QM820_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(QM820_ICON_DIR ${CMAKE_SOURCE_DIR}/resources/icons)
set(QM820_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/resources/debian)
set(QM820_PACKAGE_NAME qm820-veriz)
set(QM820_PACKAGE_RELEASE 1)

install(TARGETS QM820_VEriz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the
# compiler's version notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/QM820_VEriz\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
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

# The manual page and the package's change log go compressed as Debian
# wants them: gzip -9 with no name or time stamp in the header, so that
# the same sources give the same bytes.
function(qm820_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND gzip -9n --stdout ${source} > ${output}
                     DEPENDS ${source})
endfunction()
configure_file(${CMAKE_SOURCE_DIR}/resources/man/QM820_VEriz.1.in
               ${CMAKE_BINARY_DIR}/man/QM820_VEriz.1 @ONLY)
qm820_gzip(${CMAKE_BINARY_DIR}/man/QM820_VEriz.1 ${CMAKE_BINARY_DIR}/man/QM820_VEriz.1.gz)
qm820_gzip(${QM820_DEBIAN_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_target(compressed_documents ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/man/QM820_VEriz.1.gz
                          ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/QM820_VEriz.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QM820_DEBIAN_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${QM820_PACKAGE_NAME})
install(FILES ${QM820_DEBIAN_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${QM820_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QM820_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: the top entry of resources/debian/changelog names
# ${PROJECT_VERSION}-${QM820_PACKAGE_RELEASE}.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QM820_PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Graph viewer for QM820 controller record files")
set(CPACK_PACKAGE_DESCRIPTION [=[
QM820_VEriz shows the record files of QM820 temperature and humidity
controllers: TAB-separated text files (*.DAT, *.QM8) holding, for each
record, its number, date and time and the set, present and manipulated
values of temperature and humidity.

Pick a data folder and click a file: its six curves are plotted over time
against two axes. Curves can be hidden and recoloured; the chart zooms,
scrolls, takes a title and hand-set axis ranges, prints with margins in
millimetres and is saved as a BMP picture. A second window plots a chosen
range of records, and a file can be sent to a new spreadsheet workbook.

The interface is in Traditional Chinese, with English captions on request
and an English help document.
]=])
set(CPACK_PACKAGE_CONTACT "QM820_VEriz developers <qm820-veriz@users.noreply.github.com>")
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
# The Debian package passes lintian; the program carries its hardening.
# Packages are made from plain builds only: a sanitizer build's program
# is neither shipped nor fortified.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME package_lintian_clean
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCPACK=${CMAKE_CPACK_COMMAND}
                   -DWORK=${CMAKE_BINARY_DIR}/package-test
                   -P ${CMAKE_SOURCE_DIR}/cmake/package_check.cmake)
  add_test(NAME program_hardened
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:QM820_VEriz>
                   -P ${CMAKE_SOURCE_DIR}/cmake/hardening_check.cmake)
endif()
# The desktop entry names the class of the main window, and the record file
# type claims record files by their first line, other *.dat files not.
add_test(NAME desktop_window_class
         COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" sh
                 ${CMAKE_SOURCE_DIR}/cmake/window_class_check.sh $<TARGET_FILE:QM820_VEriz>
                 ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.desktop)
set_tests_properties(desktop_window_class PROPERTIES RESOURCE_LOCK x_display)
add_test(NAME record_file_type
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -DMIME_XML=${QM820_DESKTOP_DIR}/qm820_veriz-mime.xml
                 -DWORK=${CMAKE_BINARY_DIR}/mime-test -P ${CMAKE_SOURCE_DIR}/cmake/mime_check.cmake)
add_test(NAME desktop_file_valid
         COMMAND desktop-file-validate ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.desktop)
# desktop-file-validate fails only on errors; its warnings and hints are
# printed with a zero exit status, and fail the test here too.
set_tests_properties(desktop_file_valid PROPERTIES
                     FAIL_REGULAR_EXPRESSION "error:;warning:;hint:")
# appstreamcli fails on errors and warnings; --no-net keeps it from
# checking the URLs over the network.
add_test(NAME metainfo_valid
         COMMAND appstreamcli validate --no-net ${QM820_DESKTOP_DIR}/${QM820_APP_ID}.metainfo.xml)
