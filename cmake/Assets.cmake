# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the asset tool over the picture manifest and embeds its output as Qt resources.
set(ONDILETA_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the picture sources")
set(ONDILETA_PICTURE_DIR "${CMAKE_BINARY_DIR}/pictures")
set(ONDILETA_MANIFEST "${ONDILETA_ASSET_DIR}/pictures.tsv")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ONDILETA_MANIFEST}")

file(STRINGS "${ONDILETA_MANIFEST}" rows REGEX "^[^#]")
set(ONDILETA_PICTURE_SOURCES "")
set(ONDILETA_PICTURE_FILES "")
foreach(row IN LISTS rows)
  string(REGEX MATCHALL "[^ \t]+" fields "${row}")
  list(GET fields 0 source)
  list(GET fields 1 output)
  list(GET fields 2 kind)
  list(APPEND ONDILETA_PICTURE_SOURCES "${ONDILETA_ASSET_DIR}/${source}")
  list(APPEND ONDILETA_PICTURE_FILES "${ONDILETA_PICTURE_DIR}/${output}")
  if(NOT kind STREQUAL "icon16")
    string(REGEX REPLACE "\\.([a-z]+)$" "@2x.\\1" output2x "${output}")
    list(APPEND ONDILETA_PICTURE_FILES "${ONDILETA_PICTURE_DIR}/${output2x}")
  endif()
endforeach()


# Comic Neue stands in for the labels' font "Boo" where the system has no "Boo": embedded, or
# the system's own where the program is installed with fonts-comic-neue beside it.
set(ONDILETA_FONT_DIR "/usr/share/fonts/opentype/comic-neue")
foreach(face Regular Bold)
  if(NOT EXISTS "${ONDILETA_FONT_DIR}/ComicNeue-${face}.otf")
    message(FATAL_ERROR "ComicNeue-${face}.otf not found: install Debian's fonts-comic-neue")
  endif()
  if(NOT ONDILETA_SYSTEM_FONT)
    configure_file("${ONDILETA_FONT_DIR}/ComicNeue-${face}.otf" "${CMAKE_BINARY_DIR}/fonts/ComicNeue-${face}.otf" COPYONLY)
  endif()
endforeach()

# The pictures are made in the folder of the target that embeds them, where its build can see them.
function(ondileta_embed_pictures target)
  add_custom_command(
    OUTPUT ${ONDILETA_PICTURE_FILES}
    COMMAND assetgen build "${ONDILETA_MANIFEST}" "${ONDILETA_ASSET_DIR}" "${ONDILETA_PICTURE_DIR}" 1
    COMMAND assetgen build "${ONDILETA_MANIFEST}" "${ONDILETA_ASSET_DIR}" "${ONDILETA_PICTURE_DIR}" 2
    DEPENDS assetgen "${ONDILETA_MANIFEST}" ${ONDILETA_PICTURE_SOURCES}
    COMMENT "Drawing the game's pictures"
    VERBATIM)
  add_custom_target(pictures DEPENDS ${ONDILETA_PICTURE_FILES})
  set_source_files_properties(${ONDILETA_PICTURE_FILES} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} "pictures" PREFIX "/pictures" BASE "${ONDILETA_PICTURE_DIR}"
                   FILES ${ONDILETA_PICTURE_FILES} OUTPUT_TARGETS picture_resources)
  add_dependencies(${target} pictures)
  # The resource compiler's target, and the one Qt makes to show the files to an IDE, name the
  # pictures too: they wait for them to be drawn, rather than drawing them a second time beside
  # the pictures target in a parallel build.
  foreach(reader IN LISTS picture_resources ITEMS ${target}_other_files)
    if(TARGET ${reader})
      add_dependencies(${reader} pictures)
    endif()
  endforeach()
endfunction()

# The labels' face, embedded in the target that draws the labels, unless the system's is used.
function(ondileta_embed_font target)
  if(NOT ONDILETA_SYSTEM_FONT)
    qt_add_resources(${target} "fonts" PREFIX "/fonts" BASE "${CMAKE_BINARY_DIR}/fonts"
                     FILES "${CMAKE_BINARY_DIR}/fonts/ComicNeue-Regular.otf" "${CMAKE_BINARY_DIR}/fonts/ComicNeue-Bold.otf")
  endif()
endfunction()
