# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The word sets shipped with the game, each packed from assets/sets/NAME/ (its set.json and
# pictures) with its words spoken by the voice that says the animals' names, at their loudness,
# into sets/NAME.ondileta in the build.
set(ONDILETA_SETS_DIR "${CMAKE_BINARY_DIR}/sets")
set(ONDILETA_SET_FILES "")
# The Windows game has no SVG renderer: its sets carry each SVG drawn as a PNG, large enough to be
# scaled down sharp on a screen of three device pixels to a pixel.
set(raster "")
if(WIN32)
  set(raster --raster 512)
endif()

function(ondileta_word_set name)
  set(source "${ONDILETA_ASSET_DIR}/sets/${name}")
  set(description "${source}/set.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${description}")
  file(READ "${description}" json)
  string(JSON count LENGTH "${json}" words)
  math(EXPR last "${count} - 1")
  set(words "")
  set(pictures "")
  foreach(i RANGE ${last})
    string(JSON word GET "${json}" words ${i} word)
    string(JSON picture GET "${json}" words ${i} picture)
    string(APPEND words "${word}\n")
    list(APPEND pictures "${source}/${picture}")
  endforeach()

  set(spoken_dir "${CMAKE_BINARY_DIR}/sets-spoken/${name}")
  set(built_dir "${ONDILETA_SETS_DIR}/${name}")
  set(word_list "${spoken_dir}/words.txt")
  set(script "${spoken_dir}/speak.scm")
  set(spoken "${spoken_dir}/spoken.stamp")
  set(levelled "${built_dir}/levelled.stamp")
  set(package "${ONDILETA_SETS_DIR}/${name}.ondileta")
  # Written only when the words change, so that a new configure does not speak them again.
  file(CONFIGURE OUTPUT "${word_list}" CONTENT "${words}")
  add_custom_command(OUTPUT "${script}"
    COMMAND soundgen script "${word_list}" "${spoken_dir}" "${script}"
    DEPENDS soundgen "${word_list}" VERBATIM)
  add_custom_command(OUTPUT "${spoken}"
    COMMAND "${ONDILETA_FESTIVAL}" --batch "${script}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${spoken}"
    DEPENDS "${script}"
    COMMENT "Speaking the words of the set ${name}" VERBATIM)
  # The animals' names' figures, from the step that shapes them (ondileta_embed_sounds).
  add_custom_command(OUTPUT "${levelled}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${built_dir}/sounds"
    COMMAND soundgen level "${word_list}" "${spoken_dir}" "${built_dir}/sounds" "${ONDILETA_SOUND_DIR}/levels.tsv"
    COMMAND "${CMAKE_COMMAND}" -E touch "${levelled}"
    DEPENDS soundgen "${word_list}" "${spoken}" "${ONDILETA_SOUND_DIR}/levels.tsv"
    COMMENT "Levelling the words of the set ${name} to the animals' names" VERBATIM)
  add_custom_command(OUTPUT "${package}"
    COMMAND setpack ${raster} "${package}" "${description}" "${source}" "${built_dir}"
    DEPENDS setpack "${description}" ${pictures} "${levelled}"
    COMMENT "Packing the word set ${name}" VERBATIM)
  add_custom_target(word_set_${name} ALL DEPENDS "${package}")
  # levels.tsv is made in the game's own folder; its target is what this folder can wait for.
  add_dependencies(word_set_${name} ondileta_game_sounds)
  set(ONDILETA_SET_FILES ${ONDILETA_SET_FILES} "${package}" PARENT_SCOPE)
endfunction()

ondileta_word_set(colours)
