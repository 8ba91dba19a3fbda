# What a release says about itself, decided once: the package's name (the programs keep their
# own names), the copyright line taken from LICENSE, and the generated header
# consult/release_info.hpp (target consult::release_info) that hands them and the version to C++.
set(CONSULT_PACKAGE_NAME eyecare-consult)

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE consult_copyright_line REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" CONSULT_COPYRIGHT "${consult_copyright_line}")
if(NOT CONSULT_COPYRIGHT MATCHES "^[0-9]")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <year> <holder>\"")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/release_info.hpp.in
               ${PROJECT_BINARY_DIR}/generated/consult/release_info.hpp @ONLY)
add_library(consult_release_info INTERFACE)
target_include_directories(consult_release_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
add_library(consult::release_info ALIAS consult_release_info)
