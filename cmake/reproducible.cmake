# Reproducible packages: the same source gives the same bytes wherever and whenever it is built.
# CPack stamps every file of a package with SOURCE_DATE_EPOCH when that is set. When it is not,
# a git checkout gives the time of its last commit (`git log -1 --format=%ct`), so that two
# builds of one commit agree without anyone setting it; a source tarball made by
# scripts/make-release carries that time in its file `source-date-epoch`; any other tree takes
# midnight UTC of the release date (CHANGELOG.md). The build's own paths are mapped away from
# what the compiler writes into the programs.
set(CONSULT_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
find_package(Git QUIET)
if(CONSULT_SOURCE_DATE_EPOCH STREQUAL "" AND GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE CONSULT_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  # The last commit changes with every commit: configure again when HEAD moves.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE consult_git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(EXISTS "${consult_git_dir}/logs/HEAD")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${consult_git_dir}/logs/HEAD)
  endif()
endif()
if(CONSULT_SOURCE_DATE_EPOCH STREQUAL "" AND EXISTS ${PROJECT_SOURCE_DIR}/source-date-epoch)
  file(STRINGS ${PROJECT_SOURCE_DIR}/source-date-epoch CONSULT_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
  if(NOT CONSULT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "source-date-epoch holds no time in seconds: '${CONSULT_SOURCE_DATE_EPOCH}'")
  endif()
endif()
if(CONSULT_SOURCE_DATE_EPOCH STREQUAL "")
  set(CONSULT_SOURCE_DATE_EPOCH ${CONSULT_RELEASE_EPOCH})
endif()

include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=a=b CONSULT_CXX_HAS_FILE_PREFIX_MAP)
if(CONSULT_CXX_HAS_FILE_PREFIX_MAP)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
