# cmake --install: the two programs, the data from the build's game folder, what a
# desktop needs to show the game (launcher, icons, AppStream entry), the manual
# pages; and a Debian package of the same (cpack -G DEB).

set(NIBLO_APP_ID "org.niblo.niblo")
set(NIBLO_DOC_DIR ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS niblo niblo-headless RUNTIME DESTINATION ${NIBLO_INSTALL_BINDIR})
# Only the data: the game folder also holds programs of the tests and benchmarks,
# and whatever a run from the build wrote there.
install(DIRECTORY ${NIBLO_GAME_DIR}/ DESTINATION ${NIBLO_INSTALL_DATADIR}
        PATTERN "niblo*" EXCLUDE PATTERN "screenshot*" EXCLUDE PATTERN "*.part" EXCLUDE)
install(DIRECTORY ${NIBLO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/niblo.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/niblo.metainfo.xml.in
               ${NIBLO_DOC_DIR}/${NIBLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${NIBLO_DOC_DIR}/${NIBLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# Debian wants manual pages and the changelog compressed, without a time stamp
# (gzip -n), so the same sources give the same package.
set(NIBLO_COMPRESSED "")
foreach(source IN ITEMS niblo.6 niblo-headless.6 changelog)
  set(compressed ${NIBLO_DOC_DIR}/${source}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/${source} > ${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source}
    VERBATIM)
  list(APPEND NIBLO_COMPRESSED ${compressed})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${NIBLO_COMPRESSED})
install(FILES ${NIBLO_DOC_DIR}/niblo.6.gz ${NIBLO_DOC_DIR}/niblo-headless.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${NIBLO_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(NIBLO_PACKAGE_MAINTAINER "NIBLO maintainers <maintainers@users.noreply.c-seed-bdb500af.example>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME niblo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small arcade game of eating and jumping pods")
# CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "NIBLO walks by itself along the levels of a stage; the player only turns it
left or right, bounces it up on the two jumping pods, eats all the food and
keeps away from the enemies. Six stages in three worlds, 320 x 200 pixels in
256 colours, with sound effects and music. Also holds niblo-headless, the
game without a window, for replaying key scripts.")
set(CPACK_PACKAGE_CONTACT ${NIBLO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NIBLO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps names the SDL2, SDL2_mixer and C++ runtime packages the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
