# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The languages: po/LINGUAS names them, po/CODE.po holds each; the build makes each a Qt catalogue
# embedded in the program, and merges the translations into the desktop entry and the metainfo.
find_program(ONDILETA_MSGFMT msgfmt REQUIRED)
find_program(ONDILETA_LCONVERT lconvert HINTS /usr/lib/qt6/bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
set(ONDILETA_PO_DIR "${CMAKE_SOURCE_DIR}/po")
file(STRINGS "${ONDILETA_PO_DIR}/LINGUAS" ONDILETA_LANGUAGES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ONDILETA_PO_DIR}/LINGUAS")
set(ONDILETA_CATALOGUE_DIR "${CMAKE_BINARY_DIR}/translations")
# The catalogues are made in the folder of the target that embeds them, where its build sees them.
function(ondileta_embed_catalogues target)
  set(ONDILETA_CATALOGUES "")
  foreach(code IN LISTS ONDILETA_LANGUAGES)
    # Spanish is the program's own: its po file holds the desktop's texts alone, written in English.
    if(code STREQUAL "es")
      continue()
    endif()
    set(qm "${ONDILETA_CATALOGUE_DIR}/${code}.qm")
    add_custom_command(OUTPUT "${qm}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${ONDILETA_CATALOGUE_DIR}"
      COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/pocatalogue.sh" "${ONDILETA_PO_DIR}/${code}.po" "${qm}" "${ONDILETA_LCONVERT}"
      DEPENDS "${ONDILETA_PO_DIR}/${code}.po" "${CMAKE_SOURCE_DIR}/cmake/pocatalogue.sh"
      COMMENT "Making the ${code} catalogue" VERBATIM)
    list(APPEND ONDILETA_CATALOGUES "${qm}")
  endforeach()
  add_custom_target(catalogues DEPENDS ${ONDILETA_CATALOGUES})
  set_source_files_properties(${ONDILETA_CATALOGUES} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} "translations" PREFIX "/translations" BASE "${ONDILETA_CATALOGUE_DIR}"
                   FILES ${ONDILETA_CATALOGUES} OUTPUT_TARGETS catalogue_resources)
  add_dependencies(${target} catalogues)
  foreach(reader IN LISTS catalogue_resources ITEMS ${target}_other_files)
    if(TARGET ${reader})
      add_dependencies(${reader} catalogues)
    endif()
  endforeach()
endfunction()

# A file of the desktop's (the entry, or the metainfo) with every language's translations merged
# in by msgfmt, from the same po/ files as the program's texts.
function(ondileta_translated_file kind template output)
  set(pos ${ONDILETA_LANGUAGES})
  list(TRANSFORM pos PREPEND "${ONDILETA_PO_DIR}/")
  list(TRANSFORM pos APPEND ".po")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${ONDILETA_MSGFMT} --${kind} --template=${template} -d "${ONDILETA_PO_DIR}" -o "${output}"
    DEPENDS "${template}" "${ONDILETA_PO_DIR}/LINGUAS" ${pos}
    VERBATIM)
endfunction()
