# SPDX-License-Identifier: GPL-3.0-or-later
# What the desktop knows the game by: the menu entry and its icons, the software centre's metadata,
# the manual page and the shell completion, made from the identity in the top CMakeLists.txt.
set(DESKTOP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop)
set(DESKTOP_BUILT ${CMAKE_CURRENT_BINARY_DIR}/desktop)
# The documents go under the package's name (GNUInstallDirs' DOCDIR takes the project's).
set(FREECELL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${FREECELL_PACKAGE})
set(FREECELL_FULL_DOCDIR ${CMAKE_INSTALL_PREFIX}/${FREECELL_DOCDIR})
configure_file(${DESKTOP_SOURCE}/freecell.desktop.in ${DESKTOP_BUILT}/${FREECELL_APP_ID}.desktop @ONLY)
configure_file(${DESKTOP_SOURCE}/freecell.metainfo.xml.in ${DESKTOP_BUILT}/${FREECELL_APP_ID}.metainfo.xml @ONLY)
configure_file(${DESKTOP_SOURCE}/freecell.6 ${DESKTOP_BUILT}/freecell.6 @ONLY)

# Compressed as Debian ships them, with no name or time in the gzip header.
set(DESKTOP_COMPRESSED ${DESKTOP_BUILT}/freecell.6.gz)
add_custom_command(OUTPUT ${DESKTOP_BUILT}/freecell.6.gz
  COMMAND gzip -9nc ${DESKTOP_BUILT}/freecell.6 > ${DESKTOP_BUILT}/freecell.6.gz
  DEPENDS ${DESKTOP_BUILT}/freecell.6 VERBATIM)
if(FREECELL_INSTALL_DOCS)
  add_custom_command(OUTPUT ${DESKTOP_BUILT}/changelog.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${DESKTOP_BUILT}/changelog.gz
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog VERBATIM)
  list(APPEND DESKTOP_COMPRESSED ${DESKTOP_BUILT}/changelog.gz)
endif()
add_custom_target(compressed_documents ALL DEPENDS ${DESKTOP_COMPRESSED})

install(FILES ${DESKTOP_BUILT}/${FREECELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_BUILT}/${FREECELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP_BUILT}/freecell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DESKTOP_SOURCE}/freecell.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME freecell)
# The README, which the manual page names; the copyright and changelog as a package has them.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${FREECELL_DOCDIR})
if(FREECELL_INSTALL_DOCS)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright ${DESKTOP_BUILT}/changelog.gz
          DESTINATION ${FREECELL_DOCDIR})
endif()

# The icons, drawn by tools/make_artwork at each of its sizes (icons/icon-SIZE.png). The 64-pixel one
# is the window's own icon in the data folder: the theme's copy is a link to it rather than a second file.
file(GLOB THEME_ICONS CONFIGURE_DEPENDS ${DESKTOP_SOURCE}/icons/icon-*.png)
foreach(icon ${THEME_ICONS})
  string(REGEX REPLACE "^.*/icon-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${FREECELL_APP_ID}.png)
endforeach()
install(FILES ${DESKTOP_SOURCE}/icons/icon-symbolic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps RENAME ${FREECELL_APP_ID}-symbolic.svg)
install(CODE "
  set(apps \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps\")
  message(STATUS \"Installing: \${apps}/${FREECELL_APP_ID}.png\")
  file(MAKE_DIRECTORY \${apps})
  file(CREATE_LINK ../../../../${FREECELL_PACKAGE}/data/freecell-icon.png \${apps}/${FREECELL_APP_ID}.png SYMBOLIC)")
