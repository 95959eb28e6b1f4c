# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game, and the word maker beside it, as desktop applications, each under its own
# reverse-DNS id.
set(ONDILETA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(ONDILETA_DATA_DIR "${CMAKE_BINARY_DIR}/data")
set(ONDILETA_WORDS_APP_ID "${ONDILETA_APP_ID}.Words")
# One program's icon (PNGs of every size made from its SVG, and the SVG itself), desktop entry and
# metainfo, the last two carrying every language's translations, merged from po/ as they are built.
function(ondileta_desktop_application id icon program)
  set(made "")
  foreach(size 16 24 32 48 64 128 256)
    set(png "${ONDILETA_ICON_DIR}/${size}/${id}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${ONDILETA_ICON_DIR}/${size}"
      COMMAND assetgen png "${icon}" "${png}" ${size}
      DEPENDS assetgen "${icon}" VERBATIM)
    list(APPEND made "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${id}.svg")
  # The entry starts the program by name from the usual folder, and by its full path from another
  # one (Debian's /usr/games), which a desktop session's PATH may lack.
  if(CMAKE_INSTALL_BINDIR STREQUAL "bin")
    set(exec "${program}")
  else()
    set(exec "${CMAKE_INSTALL_FULL_BINDIR}/${program}")
  endif()
  set(ONDILETA_EXEC "${exec}")
  set(ONDILETA_WORDS_EXEC "${exec}")
  configure_file("${CMAKE_SOURCE_DIR}/data/${id}.desktop" "${ONDILETA_DATA_DIR}/${id}.desktop.in" @ONLY)
  ondileta_translated_file(desktop "${ONDILETA_DATA_DIR}/${id}.desktop.in" "${ONDILETA_DATA_DIR}/${id}.desktop")
  ondileta_translated_file(xml "${CMAKE_SOURCE_DIR}/data/${id}.metainfo.xml" "${ONDILETA_DATA_DIR}/${id}.metainfo.xml")
  list(APPEND made "${ONDILETA_DATA_DIR}/${id}.desktop" "${ONDILETA_DATA_DIR}/${id}.metainfo.xml")
  add_custom_target(desktop_${program} ALL DEPENDS ${made})
  install(FILES "${ONDILETA_DATA_DIR}/${id}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${ONDILETA_DATA_DIR}/${id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endfunction()
ondileta_desktop_application("${ONDILETA_APP_ID}" "${ONDILETA_ASSET_DIR}/icon.svg" ondileta)
# The teacher's entry: the class's page, by the game's program under the game's icon, so an entry
# alone, with no icon or metainfo of its own.
if(CMAKE_INSTALL_BINDIR STREQUAL "bin")
  set(ONDILETA_EXEC ondileta)
else()
  set(ONDILETA_EXEC "${CMAKE_INSTALL_FULL_BINDIR}/ondileta")
endif()
set(class_entry "${ONDILETA_DATA_DIR}/${ONDILETA_APP_ID}.Class.desktop")
configure_file("${CMAKE_SOURCE_DIR}/data/io.github.ondileta.Ondileta.Class.desktop" "${class_entry}.in" @ONLY)
ondileta_translated_file(desktop "${class_entry}.in" "${class_entry}")
add_custom_target(desktop_class ALL DEPENDS "${class_entry}")
install(FILES "${class_entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
if(TARGET ondileta-words)
  ondileta_desktop_application("${ONDILETA_WORDS_APP_ID}" "${ONDILETA_ASSET_DIR}/words-icon.svg" ondileta-words)
endif()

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
add_custom_target(manpage ALL DEPENDS "${CMAKE_BINARY_DIR}/man/ondileta.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/man/ondileta.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# The word maker's page, beside the game's in its section, as the program is beside the game.
configure_file("${CMAKE_SOURCE_DIR}/data/ondileta-words.6" "${CMAKE_BINARY_DIR}/man/ondileta-words.6" @ONLY)
ondileta_gzip("${CMAKE_BINARY_DIR}/man/ondileta-words.6" "${CMAKE_BINARY_DIR}/man/ondileta-words.6.gz")
add_custom_target(manpage_words ALL DEPENDS "${CMAKE_BINARY_DIR}/man/ondileta-words.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/man/ondileta-words.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The version lives here, in the project; the Debian package's changelog must name the same one.
include("${CMAKE_CURRENT_LIST_DIR}/DebianVersion.cmake")
ondileta_check_debian_version("${CMAKE_SOURCE_DIR}" "${PROJECT_VERSION}")

# A program with Comic Neue inside it carries the font's notice and licence beside it, as that
# licence asks of every copy.
if(NOT ONDILETA_SYSTEM_FONT)
  install(FILES "${CMAKE_SOURCE_DIR}/data/comic-neue.txt" "${CMAKE_SOURCE_DIR}/LICENSES/OFL-1.1.txt"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/ondileta/comic-neue")
endif()

# The word sets the game ships beside its animals, in the folder of the data it shares.
install(FILES ${ONDILETA_SET_FILES} DESTINATION "${CMAKE_INSTALL_DATADIR}/ondileta/sets")

# The word maker's library of pictures, where places::pictureLibrary finds it from the program.
if(TARGET ondileta-words)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/picture-library/" DESTINATION "${CMAKE_INSTALL_DATADIR}/ondileta/picture-library")
endif()
