# `cpack -G DEB` in the build folder (scripts/package wraps it) makes varnox_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME varnox)
set(CPACK_PACKAGE_VENDOR "Varnox")
set(CPACK_PACKAGE_CONTACT "Varnox developers <developers@varnox.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MIDI control surface for synthesizers")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnox draws pages of faders, knobs, buttons, XY pads and lists described in a\n"
    "small text file, a mixer, and sends the exact MIDI bytes of every control to a\n"
    "synthesizer: control changes, notes and System Exclusive with checksums.\n"
    "Snapshots, quick slots, a MIDI monitor and MIDI file export come with it, and\n"
    "varnox-cli checks mixers and sets up synthesizers from a shell.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://varnox.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The demo mixers are drawn in the fonts of this package; others stand in without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# For the Debian changelog and copyright written while packaging.
set(CPACK_VARNOX_SOURCE_DIR ${PROJECT_SOURCE_DIR})
execute_process(COMMAND date -u -R -d ${VARNOX_RELEASE_DATE} OUTPUT_VARIABLE CPACK_VARNOX_RELEASE_TIME
    OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStaging.cmake)

include(CPack)
