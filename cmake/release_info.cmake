# What a release says about itself, decided once: the package's name (the programs keep their
# own names), the release date taken from CHANGELOG.md, the copyright line taken from LICENSE,
# and the generated header
# consult/release_info.hpp (target consult::release_info) that hands them and the version to C++.
set(CONSULT_PACKAGE_NAME eyecare-consult)

# The release is CHANGELOG.md's first dated heading, "## 1.1.0 (2026-12-26)": it must name the
# version of project(), and its date is the one the manual pages and the package carry. Changes
# not yet released go under a heading without a date above it ("## Unreleased").
set(consult_changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${consult_changelog})
file(STRINGS ${consult_changelog} consult_release_heading
     REGEX "^## [^ ]+ \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\)$" LIMIT_COUNT 1)
if(NOT consult_release_heading MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
  message(FATAL_ERROR "CHANGELOG.md has no release heading \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's latest release is ${CMAKE_MATCH_1}, not ${PROJECT_VERSION} "
                      "as project() says: give the release its heading \"## ${PROJECT_VERSION} "
                      "(YYYY-MM-DD)\", or correct the version")
endif()
set(CONSULT_RELEASE_DATE ${CMAKE_MATCH_2})
include(civil_date)
consult_date_epoch(CONSULT_RELEASE_EPOCH ${CONSULT_RELEASE_DATE})
# A day that does not exist (2026-02-30) would be dated otherwise everywhere it is written.
consult_epoch_format(consult_release_check ${CONSULT_RELEASE_EPOCH} "%Y-%m-%d")
if(NOT consult_release_check STREQUAL CONSULT_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md dates release ${PROJECT_VERSION} ${CONSULT_RELEASE_DATE}, "
                      "which is no day of the calendar")
endif()

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE consult_copyright_line REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" CONSULT_COPYRIGHT "${consult_copyright_line}")
if(NOT CONSULT_COPYRIGHT MATCHES "^[0-9]")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <year> <holder>\"")
endif()

# Where the project lives and its bugs go: the project's page (its repository or issue tracker),
# which whoever builds for others sets; --help, the manual pages and the package's Homepage
# field name it. Empty, they say "the eyecare-consult issue tracker" and the package has no
# Homepage.
set(CONSULT_HOMEPAGE "" CACHE STRING
    "The project's page, where bugs are reported (https://...); empty: none is named")
if(CONSULT_HOMEPAGE AND NOT CONSULT_HOMEPAGE MATCHES "^https?://[^ \"\\]+$")
  message(FATAL_ERROR "CONSULT_HOMEPAGE must be an http or https address without blanks or "
                      "quotes, not '${CONSULT_HOMEPAGE}'")
endif()
if(CONSULT_HOMEPAGE)
  set(CONSULT_BUG_REPORT "Report bugs at <${CONSULT_HOMEPAGE}>")
else()
  set(CONSULT_BUG_REPORT "Report bugs to the ${CONSULT_PACKAGE_NAME} issue tracker")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/release_info.hpp.in
               ${PROJECT_BINARY_DIR}/generated/consult/release_info.hpp @ONLY)
add_library(consult_release_info INTERFACE)
target_include_directories(consult_release_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
add_library(consult::release_info ALIAS consult_release_info)
