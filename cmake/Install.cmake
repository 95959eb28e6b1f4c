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

# The manual page carries the version; man reads it compressed, as Debian ships every page.
find_program(ONDILETA_GZIP gzip REQUIRED)
configure_file("${CMAKE_SOURCE_DIR}/data/ondileta.6" "${CMAKE_BINARY_DIR}/man/ondileta.6" @ONLY)
function(ondileta_gzip source output)
  get_filename_component(folder "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND sh -c "\"$0\" -9n <\"$1\" >\"$2\"" "${ONDILETA_GZIP}" "${source}" "${output}"
    DEPENDS "${source}" VERBATIM)
endfunction()
ondileta_gzip("${CMAKE_BINARY_DIR}/man/ondileta.6" "${CMAKE_BINARY_DIR}/man/ondileta.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/man/ondileta.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

include(cmake/Debian.cmake)
