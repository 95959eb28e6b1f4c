# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The build's own tools, built for the build machine by a build of their own, used by a build of
# the game for another system (tools/windows-build.sh builds them first, in a tree of their own).
set(ONDILETA_HOST_TOOLS "" CACHE PATH
    "Folder of assetgen, voice_words, soundgen and setpack built for the build machine (a native build's tools/ folder)")
if(NOT ONDILETA_HOST_TOOLS)
  message(FATAL_ERROR "A build for another system runs the build machine's own tools: build them natively "
                      "(cmake --build <native build> --target assetgen voice_words soundgen setpack) and give their folder "
                      "as -DONDILETA_HOST_TOOLS=<native build>/tools")
endif()
# The same names as in a native build, so that the steps that run them are the same.
foreach(tool assetgen voice_words soundgen setpack)
  set(program "${ONDILETA_HOST_TOOLS}/${tool}")
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "${tool} not found in ONDILETA_HOST_TOOLS (${ONDILETA_HOST_TOOLS})")
  endif()
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${program}")
endforeach()
