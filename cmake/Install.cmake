# Installs the game as a desktop application under one reverse-DNS id, and packages it as a .deb.
set(ONDILETA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(icon_files "")
foreach(size 16 24 32 48 64 128 256)
  set(png "${ONDILETA_ICON_DIR}/${size}/${ONDILETA_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ONDILETA_ICON_DIR}/${size}"
    COMMAND assetgen png "${ONDILETA_ASSET_DIR}/icon.svg" "${png}" ${size}
    DEPENDS assetgen "${ONDILETA_ASSET_DIR}/icon.svg" VERBATIM)
  list(APPEND icon_files "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})
install(FILES "${ONDILETA_ASSET_DIR}/icon.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${ONDILETA_APP_ID}.svg")
install(FILES "${CMAKE_SOURCE_DIR}/data/${ONDILETA_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/data/${ONDILETA_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ondileta")
set(CPACK_PACKAGE_VENDOR "Ondileta developers")
set(CPACK_PACKAGE_CONTACT "Ondileta developers <dev@ondileta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture game teaching children the English names of animals")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound library is loaded only when there is sound to play, so shlibdeps cannot see it.
# Wayland desktops (GNOME's and KDE's by default) run the game on Qt's own Wayland platform,
# where the compositor moves the window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
