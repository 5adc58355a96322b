# Installs the build into PREFIX (emptied first), checks that every
# installed part is in its place and that the installed program answers
# --version without a display, beside Qt's own options.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path
    bin/QM820_VEriz
    share/QM820_VEriz/Help/QM820_VEriz_ENG.chm
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/mime/packages/qm820_veriz-mime.xml
    share/icons/hicolor/16x16/apps/${APP_ID}.png
    share/icons/hicolor/32x32/apps/${APP_ID}.png
    share/icons/hicolor/48x48/apps/${APP_ID}.png
    share/icons/hicolor/64x64/apps/${APP_ID}.png
    share/icons/hicolor/128x128/apps/${APP_ID}.png
    share/icons/hicolor/256x256/apps/${APP_ID}.png
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/QM820_VEriz.1.gz
    share/doc/qm820-veriz/copyright
    share/doc/qm820-veriz/changelog.Debian.gz
    share/lintian/overrides/qm820-veriz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${PREFIX}/bin/QM820_VEriz -platform offscreen -style Fusion --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "QM820_VEriz ${VERSION}\n")
  message(FATAL_ERROR "installed program --version: status ${result}, output '${output}', errors '${errors}'")
endif()
