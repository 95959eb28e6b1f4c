# The .deb: Debian's copyright and changelog files, a stripped program and the package's fields.
set(ONDILETA_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/ondileta")
file(STRINGS "${CMAKE_SOURCE_DIR}/data/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^ondileta \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog starts with \"${changelog_top}\": give version ${PROJECT_VERSION} its entry")
endif()
ondileta_gzip("${CMAKE_SOURCE_DIR}/data/changelog" "${CMAKE_BINARY_DIR}/doc/changelog.gz")
add_custom_target(package_docs ALL DEPENDS "${CMAKE_BINARY_DIR}/doc/changelog.gz" "${CMAKE_BINARY_DIR}/man/ondileta.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/doc/changelog.gz" "${CMAKE_SOURCE_DIR}/data/copyright"
        DESTINATION "${ONDILETA_DOC_DIR}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ondileta")
set(CPACK_PACKAGE_VENDOR "Ondileta developers")
set(CPACK_PACKAGE_CONTACT "Ondileta developers <dev@ondileta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture game teaching children the English names of animals")
set(CPACK_PACKAGE_DESCRIPTION [[
Ondileta is a picture game for young Spanish-speaking children. Tragón the
puppy takes his toy sailing boat on wheels for a ride with many little
animals: for each of the 35 pictures on the red sail, the child picks the
animal's English name out of three. Hits and misses are counted on the
boat's cloth; the texts on screen are Spanish.

The names are said aloud in English, with a chime for a right answer and a
soft tone for a miss. The game is played with the mouse, with the keyboard
alone, or with two switches.]])
# Debian files learning games for children, like GCompris, under education rather than games,
# whose programs live in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound library is loaded only when there is sound to play, so shlibdeps cannot see it.
# Wayland desktops (GNOME's and KDE's by default) run the game on Qt's own Wayland platform,
# where the compositor moves the window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
