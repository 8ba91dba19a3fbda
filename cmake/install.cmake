# What `cmake --install` puts where (GNUInstallDirs): the programs and consult_paths in bin (their
# own install() lines), a manual page for each, and the documentation under share/doc/consult.

# The date the manual pages carry: that of the release their version names.
set(CONSULT_RELEASE_DATE 2026-12-22)

set(consult_man_pages pupil_consult vision_consult redeye_consult consult_paths)
foreach(page ${consult_man_pages})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence also as `copyright`, the name a Debian package gives it.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE consult_license)
file(WRITE ${PROJECT_BINARY_DIR}/copyright
     "consult ${PROJECT_VERSION}: ${PROJECT_DESCRIPTION}.\n\n${consult_license}")
install(FILES README.md CHANGELOG.md LICENSE ${PROJECT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pictures, the review documents and the clinical notes, where the README's links find them.
file(GLOB consult_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.svg
     ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${consult_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
