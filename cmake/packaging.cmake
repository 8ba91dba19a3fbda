# Packages of what `cmake --install` installs, from a Release build:
#   cpack -G DEB   a Debian package, eyecare-consult_<version>_<arch>.deb
#   cpack -G TGZ   the same tree as a tarball
# The package tests (tests/release) make the .deb, check it with lintian where that is
# installed, unpack it and run the programs from it.
#
# A .deb needs a maintainer, which only the packager can name: configure with
# -DCONSULT_PACKAGE_MAINTAINER="Name <address>". It also links the C++ runtime shared, as Debian
# policy asks of a package (a static copy is a bundled library), so a build with
# CONSULT_STATIC_RUNTIME makes the tarball alone: programs that run on systems with an older
# C++ runtime than the one they were built with.
set(CONSULT_PACKAGE_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"; needed for cpack -G DEB")

set(CPACK_PACKAGE_NAME ${CONSULT_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The consult project developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 72 characters, as the package's description is shown by apt and dpkg.
set(CPACK_PACKAGE_DESCRIPTION [[
Full-screen terminal programs that help an eye-care practitioner who
has examined a patient think through a presenting problem, one program
for each problem, each with its manual page. Each asks yes/no questions
about the findings, one key press each, and shows the clinical
impression with advice on work-up, treatment or referral. They are a
guide, not a diagnosis.
.
eyecare_consult_paths prints every answer path of a program's rules, its
decision diagram or a review document, for those who review them.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
if(CONSULT_STATIC_RUNTIME)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's architecture is the one the programs are built for, which CPack would take from
# the machine that runs it (dpkg --print-architecture): a cross build, or a 32-bit build on a
# 64-bit machine, would be labelled amd64. CMake knows the target's multiarch triplet from the
# compiler (i386-linux-gnu, s390x-linux-gnu ...); dpkg-architecture names its Debian
# architecture, and without dpkg-dev the usual names are mapped here.
if(CMAKE_LIBRARY_ARCHITECTURE)
  find_program(CONSULT_DPKG_ARCHITECTURE dpkg-architecture)
  set(consult_deb_architecture "")
  if(CONSULT_DPKG_ARCHITECTURE)
    execute_process(COMMAND ${CONSULT_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE}
                            -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE consult_deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
  if(NOT consult_deb_architecture)
    set(consult_cpu_names x86_64 amd64 i386 i386 i686 i386 aarch64 arm64 s390x s390x
                          powerpc64le ppc64el riscv64 riscv64 mips64el mips64el)
    string(REGEX MATCH "^[^-]+" consult_cpu "${CMAKE_LIBRARY_ARCHITECTURE}")
    list(FIND consult_cpu_names ${consult_cpu} at)
    if(CMAKE_LIBRARY_ARCHITECTURE MATCHES "^arm-.*gnueabihf$")
      set(consult_deb_architecture armhf)
    elseif(at GREATER_EQUAL 0)
      math(EXPR at "${at} + 1")
      list(GET consult_cpu_names ${at} consult_deb_architecture)
    endif()
  endif()
  if(consult_deb_architecture)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${consult_deb_architecture})
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CONSULT_PACKAGE_MAINTAINER}")
if(CONSULT_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CONSULT_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps, where it is installed (dpkg-dev), works the dependencies out from what the
# programs link. Without it they are worked out when the package is made (see
# package_config.cmake.in): the C library at the newest GLIBC_ symbol version the programs
# use, ncursesw and its terminfo library, and the C++ runtime.
# A cross build against libraries unpacked beside the build (cmake/toolchain-cross.cmake) has
# none that dpkg knows, and takes the fallback.
find_program(CONSULT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CONSULT_DPKG_SHLIBDEPS AND NOT CONSULT_CROSS_SYSROOT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# The target's own objdump where CMake found one (a cross build's), else the machine's.
find_program(CONSULT_OBJDUMP NAMES ${CMAKE_OBJDUMP} objdump)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(REGEX MATCH "^[0-9]+" consult_runtime_version ${CMAKE_CXX_COMPILER_VERSION})
else()
  set(consult_runtime_version "")
endif()

# What CPack reads when it makes each package: the time stamp, the checks before a .deb and the
# fallback dependencies, from the programs as built.
set(consult_installed_programs "")
foreach(program ${consult_programs})
  list(APPEND consult_installed_programs $<TARGET_FILE:${program}_consult>)
endforeach()
list(APPEND consult_installed_programs $<TARGET_FILE:eyecare_consult_paths>)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_config.cmake.in
               ${PROJECT_BINARY_DIR}/package_config.cmake.configured @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package_config.cmake
     INPUT ${PROJECT_BINARY_DIR}/package_config.cmake.configured)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/package_tree.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_finish.cmake)
# Directories CPack makes as it lays out a package, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_CONSULT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_CONSULT_GZIP ${CONSULT_GZIP})
# The releases in changelog.gz are the project's, signed by it. The project owns no mail
# address and Debian's format wants one: a name under .invalid, which no mail can reach, says so
# (--help and the manual pages tell where bugs go, CONSULT_HOMEPAGE where the build names it).
set(CPACK_CONSULT_CHANGELOG_SIGNATURE "${CPACK_PACKAGE_VENDOR} <no-address@eyecare-consult.invalid>")

# The source tarball of a release is scripts/make-release's, from git archive. CPack's own
# (`cpack --config CPackSourceConfig.cmake`) would take the source folder as it stands: not
# the builds in it, nor git's data.
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/[.]git$" "/build/")

include(CPack)
