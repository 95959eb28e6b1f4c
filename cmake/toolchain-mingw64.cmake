# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the posix thread model, which
# C++'s std::thread needs), against a Qt built for Windows in the prefix ONDILETA_WINDOWS_QT, with
# the build machine's own Qt for Qt's tools (moc, rcc, uic).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DONDILETA_WINDOWS_QT=<prefix> ...
# tools/windows-build.sh builds that Qt and passes its prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ONDILETA_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ONDILETA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ONDILETA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ONDILETA_MINGW_TRIPLE}-windres)

# The Qt prefix may also come from the environment; the checks CMake compiles on its own read this
# file again, so they are handed the prefix too.
if(NOT DEFINED ONDILETA_WINDOWS_QT AND DEFINED ENV{ONDILETA_WINDOWS_QT})
  set(ONDILETA_WINDOWS_QT "$ENV{ONDILETA_WINDOWS_QT}")
endif()
# The prefixes of other libraries built for Windows (a list), searched as Qt's is.
if(NOT DEFINED ONDILETA_WINDOWS_PREFIXES AND DEFINED ENV{ONDILETA_WINDOWS_PREFIXES})
  set(ONDILETA_WINDOWS_PREFIXES "$ENV{ONDILETA_WINDOWS_PREFIXES}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ONDILETA_WINDOWS_QT ONDILETA_WINDOWS_PREFIXES)

# Libraries, headers and CMake packages come only from the target's own folders; programs run
# during the build come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ONDILETA_MINGW_TRIPLE})
if(ONDILETA_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ONDILETA_WINDOWS_QT}")
  list(APPEND CMAKE_PREFIX_PATH "${ONDILETA_WINDOWS_QT}")
endif()
# pkg-config reads the .pc files of those prefixes alone, never the build machine's.
set(_ondileta_pkgconfig "")
foreach(_ondileta_prefix IN LISTS ONDILETA_WINDOWS_PREFIXES)
  list(APPEND CMAKE_FIND_ROOT_PATH "${_ondileta_prefix}")
  list(APPEND CMAKE_PREFIX_PATH "${_ondileta_prefix}")
  list(APPEND _ondileta_pkgconfig "${_ondileta_prefix}/lib/pkgconfig")
endforeach()
if(ONDILETA_WINDOWS_PREFIXES)
  string(REPLACE ";" ":" _ondileta_pkgconfig "${_ondileta_pkgconfig}")
  set(ENV{PKG_CONFIG_LIBDIR} "${_ondileta_pkgconfig}")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools are the build machine's: Debian keeps their CMake packages in its multiarch folder.
set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, whose tools the cross build runs")
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  file(GLOB _ondileta_host_qt LIST_DIRECTORIES true /usr/lib/*-linux-gnu*/cmake/Qt6HostInfo)
  if(_ondileta_host_qt)
    list(GET _ondileta_host_qt 0 _ondileta_host_qt)
    get_filename_component(_ondileta_host_qt "${_ondileta_host_qt}" DIRECTORY)
    set(QT_HOST_PATH_CMAKE_DIR "${_ondileta_host_qt}" CACHE PATH "The CMake packages of the build machine's Qt")
  endif()
endif()
