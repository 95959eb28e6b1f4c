# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each layer of the game is a library of its own, and its headers are seen only through a folder
# of the build tree that holds that layer's folder alone (a link to it): a file that includes a
# header of a layer its library does not link fails to build. docs/architecture.md has the table
# of what each layer links.
set(ONDILETA_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

# A link at linkname to the file or folder original, made again if it points elsewhere (a source
# tree moved, say).
function(ondileta_layer_link original linkname)
  if(IS_SYMLINK "${linkname}")
    file(READ_SYMLINK "${linkname}" target)
    if(target STREQUAL original)
      return()
    endif()
    file(REMOVE "${linkname}")
  endif()
  file(CREATE_LINK "${original}" "${linkname}" SYMBOLIC)
endfunction()

function(ondileta_layer_include target root)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# The whole of src/<folder>, seen by the target and by what links it.
function(ondileta_layer target folder)
  set(root "${ONDILETA_LAYER_ROOT}/${target}")
  file(MAKE_DIRECTORY "${root}")
  ondileta_layer_link("${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}")
  ondileta_layer_include(${target} "${root}")
endfunction()

# Only the headers named, of src/<folder>: a part of a layer that another may use without the rest.
function(ondileta_layer_headers target folder)
  set(root "${ONDILETA_LAYER_ROOT}/${target}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(header IN LISTS ARGN)
    ondileta_layer_link("${CMAKE_SOURCE_DIR}/src/${folder}/${header}" "${root}/${folder}/${header}")
  endforeach()
  ondileta_layer_include(${target} "${root}")
endfunction()

# A layer's files of one concern that is each system's own: the Windows files where the game is
# built for Windows, the others' elsewhere.
#   ondileta_system_sources(VAR WINDOWS a_windows.cpp ... OTHERS a_posix.cpp ...)
function(ondileta_system_sources var)
  cmake_parse_arguments(PARSE_ARGV 1 system "" "" "WINDOWS;OTHERS")
  if(WIN32)
    set(${var} ${system_WINDOWS} PARENT_SCOPE)
  else()
    set(${var} ${system_OTHERS} PARENT_SCOPE)
  endif()
endfunction()
