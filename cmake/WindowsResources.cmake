# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs' resources: each one's icon at the sizes Windows shows, its version, and its
# manifest (the screens' own DPI on each monitor, the common controls of the system).
#   ondileta_windows_resources(TARGET [ICON picture.svg] [DESCRIPTION text] [ID name])
# The game's by default: assets/icon.svg, "Ondileta", ONDILETA_APP_ID. The files are named after
# the target: windows/ondileta.ico is the game's, which the installer shows too.
function(ondileta_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 resource "" "ICON;DESCRIPTION;ID" "")
  if(NOT resource_ICON)
    set(resource_ICON "${ONDILETA_ASSET_DIR}/icon.svg")
  endif()
  if(NOT resource_DESCRIPTION)
    set(resource_DESCRIPTION "Ondileta")
  endif()
  if(NOT resource_ID)
    set(resource_ID "${ONDILETA_APP_ID}")
  endif()
  set(folder "${CMAKE_BINARY_DIR}/windows")
  set(icon "${folder}/${target}.ico")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND assetgen ico "${resource_ICON}" "${icon}" 16 20 24 32 40 48 64 256
    DEPENDS assetgen "${resource_ICON}"
    COMMENT "Drawing the icon of ${target}" VERBATIM)
  # Windows reads the version as four numbers.
  set(ONDILETA_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(ONDILETA_ICON_FILE "${icon}")
  set(ONDILETA_MANIFEST_FILE "${folder}/${target}.manifest")
  set(ONDILETA_FILE_DESCRIPTION "${resource_DESCRIPTION}")
  set(ONDILETA_RESOURCE_ID "${resource_ID}")
  set(ONDILETA_PROGRAM_FILE "${target}.exe")
  configure_file("${CMAKE_SOURCE_DIR}/data/windows/ondileta.manifest" "${ONDILETA_MANIFEST_FILE}" @ONLY)
  configure_file("${CMAKE_SOURCE_DIR}/data/windows/ondileta.rc.in" "${folder}/${target}.rc" @ONLY)
  target_sources(${target} PRIVATE "${folder}/${target}.rc")
  set_source_files_properties("${folder}/${target}.rc" PROPERTIES OBJECT_DEPENDS "${icon};${ONDILETA_MANIFEST_FILE}")
endfunction()
