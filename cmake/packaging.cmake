# Packages of what `cmake --install` installs, from a Release build:
#   cpack -G DEB   a Debian package, consult_<version>_<arch>.deb
#   cpack -G TGZ   the same tree as a tarball
# The package tests (tests/release) unpack the .deb and run the programs from it.
set(CPACK_PACKAGE_NAME consult)
set(CPACK_PACKAGE_VENDOR "The consult project developers")
set(CPACK_PACKAGE_CONTACT "The consult project developers <consult@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Three full-screen programs that help an eye-care practitioner who has examined a patient "
    "think through a presenting problem: pupil_consult (anomalies of the pupil), vision_consult "
    "(loss of vision) and redeye_consult (the red eye). Each asks yes/no questions about the "
    "findings, one key press each, and shows the clinical impression with advice on work-up, "
    "treatment or referral. They are a guide, not a diagnosis. consult_paths prints every "
    "answer path of a program's rules for those who review them.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps, where it is installed (dpkg-dev), works the dependencies out from what the
# programs link; without it they are named here: the C library, ncursesw and its terminfo
# library, and the C++ runtime only when it is not linked in.
find_program(CONSULT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CONSULT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libncursesw6 (>= 6), libtinfo6 (>= 6)")
  if(NOT CONSULT_STATIC_RUNTIME)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libstdc++6 (>= 12), libgcc-s1 (>= 3.0)")
  endif()
endif()

include(CPack)
