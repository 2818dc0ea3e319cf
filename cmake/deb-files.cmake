# Run by cpack on the staging tree, once every file is in place: for the
# Debian package, the manual page gzipped, and share/doc/apsp given the
# copyright file and changelog.Debian.gz (package.cmake writes both), as
# Debian asks. Every gzip is "gzip -9n": no name or time inside, so that the
# same sources give the same package.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(NOT CPACK_APSP_GZIP)
  message(FATAL_ERROR "The Debian package needs gzip, which was not found when the build was configured")
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/share/man/man1/apsp.1")
  message(FATAL_ERROR "The staging tree has no manual page: ${root}/share/man/man1/apsp.1")
endif()
execute_process(COMMAND ${CPACK_APSP_GZIP} -9nf "${root}/share/man/man1/apsp.1" RESULT_VARIABLE failed)
file(COPY "${CPACK_APSP_DEBIAN_FILES}/copyright" "${CPACK_APSP_DEBIAN_FILES}/changelog.Debian"
     DESTINATION "${root}/share/doc/apsp")
execute_process(COMMAND ${CPACK_APSP_GZIP} -9nf "${root}/share/doc/apsp/changelog.Debian" RESULT_VARIABLE failed_too)
if(failed OR failed_too)
  message(FATAL_ERROR "gzip failed on the staging tree")
endif()
