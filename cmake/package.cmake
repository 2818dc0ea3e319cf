# Packages made from the build folder: cpack -G DEB (installs under /usr) and
# cpack -G TGZ (the same files, from the prefix down). The Debian package also
# gets the files Debian asks for in share/doc/apsp: copyright, from LICENSE,
# and changelog.Debian.gz, one entry for this version dated as CHANGELOG.md
# dates it; its manual page is gzipped (deb-files.cmake does both, in the
# staging tree, just before the package is made).
set(APSP_MAINTAINER "The apsp developers <maintainers@apsp.example.org>"
    CACHE STRING "The Maintainer field of the Debian package: set it to a real address to publish one")

set(CPACK_PACKAGE_NAME apsp)
set(CPACK_PACKAGE_VENDOR "The apsp developers")
set(CPACK_PACKAGE_CONTACT "${APSP_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check a shortest-path solution against an expected report")
set(CPACK_PACKAGE_DESCRIPTION "apsp solves the all-pairs shortest-path problem for a small directed
weighted graph (in.txt), writes its report (out.txt) and compares it line by
line with an expected report (golden.txt), printing every differing pair and
a verdict. After a mismatch it explains, from the graph, why the expected
lines differ. With --exit-code the exit status tells a match from a mismatch.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build.*/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${APSP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program needs, as dpkg-shlibdeps finds them in the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package-by-generator.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb-files.cmake)

# The release date of this version, from CHANGELOG.md's "## [X.Y.Z] - YYYY-MM-DD".
file(STRINGS CHANGELOG.md release_line REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9]+-[0-9]+-[0-9]+$")
if(NOT release_line MATCHES "([0-9]+)-([0-9]+)-([0-9]+)$")
  message(FATAL_ERROR "CHANGELOG.md has no dated entry for version ${PROJECT_VERSION}")
endif()
set(year ${CMAKE_MATCH_1})
math(EXPR month "${CMAKE_MATCH_2} + 0")
math(EXPR day "${CMAKE_MATCH_3} + 0")
# The day of the week by Zeller's congruence (0 Saturday), for the Debian date.
if(month LESS 3)
  math(EXPR zeller_month "${month} + 12")
  math(EXPR zeller_year "${year} - 1")
else()
  set(zeller_month ${month})
  set(zeller_year ${year})
endif()
math(EXPR weekday "(${day} + (13 * (${zeller_month} + 1)) / 5 + ${zeller_year} + ${zeller_year} / 4 - ${zeller_year} / 100 + ${zeller_year} / 400) % 7")
set(weekdays Sat Sun Mon Tue Wed Thu Fri)
list(GET weekdays ${weekday} weekday_name)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${month} - 1")
list(GET months ${month_index} month_name)
set(release_date "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")

set(CPACK_APSP_DEBIAN_FILES ${CMAKE_BINARY_DIR}/debian)
file(WRITE ${CPACK_APSP_DEBIAN_FILES}/changelog.Debian "apsp (${PROJECT_VERSION}-1) unstable; urgency=medium

  * Version ${PROJECT_VERSION}: see CHANGELOG.md in this folder.

 -- ${APSP_MAINTAINER}  ${release_date}
")
file(READ LICENSE license)
string(REGEX REPLACE "^MIT License\n\n" "" license "${license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^Copyright \\(c\\) [^\n]*\n\n" "" license "${license}")
# The licence text as a DEP-5 field: each line indented, an empty one as " .".
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${CPACK_APSP_DEBIAN_FILES}/copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: apsp

Files: *
Copyright: ${holder}
License: Expat
 ${license}
")
find_program(CPACK_APSP_GZIP gzip)

include(CPack)
