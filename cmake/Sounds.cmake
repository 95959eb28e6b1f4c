# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Speaks the quiz's English names with festival, shapes them and synthesises the other sounds
# with our own tool, and embeds the clips as Qt resources under :/sounds. The list of words is
# only known once the lister has run, so the resource list is written by the tool too and
# compiled by rcc here, rather than listed at configure time.
find_program(ONDILETA_FESTIVAL festival)
set(ONDILETA_FESTIVAL_VOICE "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts")
if(NOT ONDILETA_FESTIVAL OR NOT EXISTS "${ONDILETA_FESTIVAL_VOICE}")
  message(FATAL_ERROR "festival and its voice not found: install Debian's festival and festvox-us-slt-hts")
endif()
set(ONDILETA_SOUND_DIR "${CMAKE_BINARY_DIR}/sounds")
set(ONDILETA_SPOKEN_DIR "${CMAKE_BINARY_DIR}/sounds-spoken")

function(ondileta_embed_sounds target)
  set(words "${ONDILETA_SPOKEN_DIR}/words.txt")
  set(script "${ONDILETA_SPOKEN_DIR}/speak.scm")
  set(spoken "${ONDILETA_SPOKEN_DIR}/spoken.stamp")
  set(qrc "${ONDILETA_SOUND_DIR}/sounds.qrc")
  set(qrc_cpp "${CMAKE_CURRENT_BINARY_DIR}/qrc_sounds.cpp")
  # The lister is built from the question table, so an edit of the table remakes the words.
  add_custom_command(OUTPUT "${words}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${ONDILETA_SPOKEN_DIR}"
    COMMAND voice_words -o "${words}"
    DEPENDS voice_words
    COMMENT "Listing the quiz's English names" VERBATIM)
  add_custom_command(OUTPUT "${script}"
    COMMAND soundgen script "${words}" "${ONDILETA_SPOKEN_DIR}" "${script}"
    DEPENDS soundgen "${words}" VERBATIM)
  # One festival for all the words; it writes files only, so no sound card or server is needed.
  add_custom_command(OUTPUT "${spoken}"
    COMMAND "${ONDILETA_FESTIVAL}" --batch "${script}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${spoken}"
    DEPENDS "${script}"
    COMMENT "Speaking the quiz's names" VERBATIM)
  # levels.tsv is named for the shipped word sets, which level their words to these.
  add_custom_command(OUTPUT "${qrc}" "${ONDILETA_SOUND_DIR}/levels.tsv"
    COMMAND soundgen make "${words}" "${ONDILETA_SPOKEN_DIR}" "${ONDILETA_SOUND_DIR}"
    DEPENDS soundgen "${words}" "${spoken}"
    COMMENT "Shaping the words and making the chime, the miss tone and the tune" VERBATIM)
  # zlib, not zstd, for what rcc packs (the clips' figures): the Windows build's Qt reads no zstd.
  add_custom_command(OUTPUT "${qrc_cpp}"
    COMMAND Qt6::rcc --name sounds --no-zstd --output "${qrc_cpp}" "${qrc}"
    DEPENDS Qt6::rcc "${qrc}" VERBATIM)
  set_source_files_properties("${qrc_cpp}" PROPERTIES GENERATED TRUE SKIP_AUTOMOC ON)
  # Its own objects, placed in every program that links the target: a resource file in a static
  # library is otherwise dropped, since nothing calls into it.
  add_library(${target}_sounds OBJECT "${qrc_cpp}")
  target_link_libraries(${target}_sounds PRIVATE Qt6::Core)
  set_target_properties(${target}_sounds PROPERTIES AUTOMOC OFF)
  target_link_libraries(${target} INTERFACE "$<TARGET_OBJECTS:${target}_sounds>")
  add_dependencies(${target} ${target}_sounds)
endfunction()
