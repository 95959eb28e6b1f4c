# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game for Windows as one folder that runs wherever it is put: the program at its
# top with the Qt libraries and the compiler's runtime beside it, the Qt plugins it loads in their
# folders, and the licences of all of them.
install(TARGETS ondileta RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
# Qt looks for its plugins in folders beside the program: the Windows platform, the icon reader
# (the window's icon and the hand are .ico files), and the readers of a word set's JPEG and GIF
# pictures (PNG is Qt Gui's own).
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QICOPlugin> $<TARGET_FILE:Qt6::QJpegPlugin> $<TARGET_FILE:Qt6::QGifPlugin>
        DESTINATION imageformats)
# The word sets shipped beside the animals, in a folder of their own beside the program.
install(FILES ${ONDILETA_SET_FILES} DESTINATION sets)

# The compiler's runtime, which the program and Qt link: found where the compiler keeps it.
foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${runtime} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${runtime} not found beside ${CMAKE_CXX_COMPILER}")
  endif()
  get_filename_component(found "${found}" REALPATH)
  install(FILES "${found}" DESTINATION .)
endforeach()

# An install with --strip strips the libraries it copies too: the runtime's carry their debugging
# symbols (libstdc++ is ten times its size with them). strip dates the files it writes by
# SOURCE_DATE_EPOCH where it is set, so the folder is the same each time.
install(CODE "set(ondileta_strip \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE copied "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
    execute_process(COMMAND "${ondileta_strip}" --strip-unneeded ${copied} COMMAND_ERROR_IS_FATAL ANY)
  endif()
]])

# The licences: the game's, and those of what the folder carries, as Debian states them.
set(licences licences)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt" DESTINATION ${licences} RENAME ondileta.txt)
if(NOT ONDILETA_SYSTEM_FONT)
  install(FILES "${CMAKE_SOURCE_DIR}/data/comic-neue.txt" DESTINATION ${licences})
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSES/OFL-1.1.txt" DESTINATION ${licences} RENAME comic-neue-OFL-1.1.txt)
endif()
# zlib and libzip are inside the programs, with the word sets' reader; libsndfile and its codecs
# inside the word maker.
foreach(component qt6-base:libqt6core6 giflib:libgif-dev zlib:zlib1g libzip:libzip4 libsndfile:libsndfile1
        libogg:libogg0 libvorbis:libvorbis0a flac:libflac12 opus:libopus0 mpg123:libmpg123-0 lame:libmp3lame0
        gcc-runtime:gcc-mingw-w64-base mingw-w64-runtime:mingw-w64-common)
  string(REPLACE ":" ";" component "${component}")
  list(GET component 0 name)
  list(GET component 1 package)
  set(copyright "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "${copyright} not found: install Debian's ${package}")
  endif()
  install(FILES "${copyright}" DESTINATION ${licences} RENAME ${name}.txt)
endforeach()
