# Run by CPack after installing into its staging folder, before the package is made: what a
# Debian package needs beyond the installed files.
file(GLOB docdir LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/varnox")
if(NOT docdir)
    message(FATAL_ERROR "no share/doc/varnox in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()

# Manual pages are kept compressed (gzip -n, so that the package is the same every time).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.1")
foreach(page ${pages})
    execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${page} failed")
    endif()
endforeach()

configure_file(${CPACK_VARNOX_SOURCE_DIR}/resources/debian/copyright ${docdir}/copyright COPYONLY)
configure_file(${CPACK_VARNOX_SOURCE_DIR}/resources/debian/changelog.in ${docdir}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${docdir}/changelog RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip ${docdir}/changelog failed")
endif()
