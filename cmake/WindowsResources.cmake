# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's resources: its icon at the sizes Windows shows, its version, and its
# manifest (the screens' own DPI on each monitor, the common controls of the system).
function(ondileta_windows_resources target)
  set(folder "${CMAKE_BINARY_DIR}/windows")
  set(icon "${folder}/ondileta.ico")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND assetgen ico "${ONDILETA_ASSET_DIR}/icon.svg" "${icon}" 16 20 24 32 40 48 64 256
    DEPENDS assetgen "${ONDILETA_ASSET_DIR}/icon.svg"
    COMMENT "Drawing the program's icon" VERBATIM)
  # Windows reads the version as four numbers.
  set(ONDILETA_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(ONDILETA_ICON_FILE "${icon}")
  set(ONDILETA_MANIFEST_FILE "${folder}/ondileta.manifest")
  configure_file("${CMAKE_SOURCE_DIR}/data/windows/ondileta.manifest" "${ONDILETA_MANIFEST_FILE}" @ONLY)
  configure_file("${CMAKE_SOURCE_DIR}/data/windows/ondileta.rc.in" "${folder}/ondileta.rc" @ONLY)
  target_sources(${target} PRIVATE "${folder}/ondileta.rc")
  set_source_files_properties("${folder}/ondileta.rc" PROPERTIES OBJECT_DEPENDS "${icon};${ONDILETA_MANIFEST_FILE}")
endfunction()
