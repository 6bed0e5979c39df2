# What `cmake --install` puts under the prefix: the two programs, the demo mixers, the guide,
# the desktop integration (entry, icons, AppStream data, file types), man pages and completion.
# One application id names every desktop file.
set(VARNOX_APP_ID org.varnox.Varnox)
# The date of the release named by PROJECT_VERSION, for the AppStream data.
set(VARNOX_RELEASE_DATE 2026-12-13)

set(resources ${PROJECT_SOURCE_DIR}/resources)

install(TARGETS varnox varnox-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/mixer/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/varnox/mixer
    FILES_MATCHING PATTERN "*.mixer" PATTERN "*.snap" PATTERN "*.bmp")

install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The demos' Help menus name ../docs/guide.md; beside the installed demos that is a link to
# the installed guide.
file(RELATIVE_PATH guide_from_data ${CMAKE_INSTALL_FULL_DATADIR}/varnox ${CMAKE_INSTALL_FULL_DOCDIR})
file(CREATE_LINK ${guide_from_data} ${PROJECT_BINARY_DIR}/installed-docs-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/installed-docs-link DESTINATION ${CMAKE_INSTALL_DATADIR}/varnox RENAME docs)

install(FILES ${resources}/${VARNOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${resources}/${VARNOX_APP_ID}.metainfo.xml.in ${VARNOX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${VARNOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${resources}/${VARNOX_APP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VARNOX_APP_ID}.xml)
install(FILES ${resources}/icons/${VARNOX_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
    install(FILES ${resources}/icons/${VARNOX_APP_ID}-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VARNOX_APP_ID}.png)
endforeach()

foreach(page varnox varnox-cli)
    configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in man/${page}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${resources}/varnox-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME varnox-cli)
