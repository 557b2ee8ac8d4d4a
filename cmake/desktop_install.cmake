# The desktop program's place in the desktop: menu entry, AppStream metadata
# and icon in the hicolor theme. Included from the top level with KORVEL_GUI.
set(KORVEL_APP_ID io.github.korvel.korvel)

# The menu entry starts the installed program by its full path (known only
# at install time, and /usr/bin/korvel in the package), so it works whether
# or not the install folder is on the desktop's PATH.
install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/assets/${KORVEL_APP_ID}.desktop\" entry)
    string(REPLACE \"Exec=korvel\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/korvel\"
        entry \"\${entry}\")
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    file(MAKE_DIRECTORY \"\${dir}\")
    file(WRITE \"\${dir}/${KORVEL_APP_ID}.desktop\" \"\${entry}\")
    message(STATUS \"Installing: \${dir}/${KORVEL_APP_ID}.desktop\")
")
install(FILES assets/${KORVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(KORVEL_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES assets/korvel.svg DESTINATION ${KORVEL_ICON_DIR}/scalable/apps)
# PNG renderings of the SVG (tools/render-icons.sh) for desktops that want them.
foreach(size 48 128 256)
    install(FILES assets/icons/korvel-${size}.png DESTINATION ${KORVEL_ICON_DIR}/${size}x${size}/apps
        RENAME korvel.png)
endforeach()
