# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the Debian changelog's newest entry is for this version of the program.
# Included by the build, or run alone: cmake -DSOURCE_DIR=DIR -DVERSION=X.Y.Z -P DebianVersion.cmake
# The upstream part of the entry's version must be the project's: 1.0.0-1, 1.0.0-2 and a backport's
# 1.0.0-1~bpo12+1 all build 1.0.0. A tree without debian/ (the release tarball) has nothing to check.
function(ondileta_check_debian_version source_dir version)
  set(changelog "${source_dir}/debian/changelog")
  if(NOT EXISTS "${source_dir}/debian")
    return()
  endif()
  if(NOT EXISTS "${changelog}")
    message(FATAL_ERROR "${source_dir}/debian has no changelog: give version ${version} its entry")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(STRINGS "${changelog}" top LIMIT_COUNT 1)
  # An optional epoch, the upstream version, and an optional Debian revision.
  string(REPLACE "." "\\." upstream "${version}")
  if(NOT top MATCHES "^ondileta \\(([0-9]+:)?${upstream}(-[A-Za-z0-9.+~]+)?\\) ")
    message(FATAL_ERROR "debian/changelog starts with \"${top}\": give version ${version} its entry")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  ondileta_check_debian_version("${SOURCE_DIR}" "${VERSION}")
endif()
