# What `cmake --install` puts where (GNUInstallDirs): the programs and eyecare_consult_paths in bin (their
# own install() lines), a manual page for each, and the documentation under
# share/doc/eyecare-consult, laid out as Debian policy asks of a package: manual pages, the
# every document over 4 KiB compressed with `gzip -9n` (no name, no time, so the same bytes
# every time), and the licence once, in the machine-readable copyright file.

# Every file and directory installed gets its permissions from here, never from the umask of
# whoever builds or installs: directories and programs rwxr-xr-x, other files rw-r--r--. (The
# programs' own install() lines take CMake's default for programs, which is that.)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(consult_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

find_program(CONSULT_GZIP gzip)
if(NOT CONSULT_GZIP)
  message(FATAL_ERROR "gzip was not found: install the Debian package gzip")
endif()

# consult_install_compressed(<file> <name> <destination>): installs `file`, compressed, as
# `name`.gz. Compressed at configure time, which runs again when `file` changes.
function(consult_install_compressed file name destination)
  string(MAKE_C_IDENTIFIER "${destination}" folder)
  set(compressed ${PROJECT_BINARY_DIR}/install/${folder}/${name}.gz)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install/${folder})
  execute_process(COMMAND ${CONSULT_GZIP} -9n -c INPUT_FILE ${file} OUTPUT_FILE ${compressed}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  install(FILES ${compressed} DESTINATION ${destination} PERMISSIONS ${consult_file_permissions})
endfunction()

# consult_install_document(<file> <destination>): a document, compressed when over 4 KiB.
function(consult_install_document file destination)
  get_filename_component(name ${file} NAME)
  file(SIZE ${file} size)
  if(size GREATER 4096)
    consult_install_compressed(${file} ${name} ${destination})
  else()
    install(FILES ${file} DESTINATION ${destination} PERMISSIONS ${consult_file_permissions})
  endif()
endfunction()

# A manual page for each program on the list of programs, and one for the review tool.
set(consult_man_pages eyecare_consult_paths)
foreach(program ${consult_programs})
  list(APPEND consult_man_pages ${program}_consult)
endforeach()
include(man_pages)
foreach(page ${consult_man_pages})
  consult_install_compressed(${PROJECT_BINARY_DIR}/man/${page}.1 ${page}.1
                             ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The copyright file in Debian's machine-readable format: one paragraph for all the files,
# holder and year from LICENSE, and the licence text itself (the MIT licence, which Debian
# calls Expat), with its paragraph breaks written as " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE consult_license_lines)
set(consult_license_text "")
set(consult_in_text FALSE)
foreach(line IN LISTS consult_license_lines)
  if(line MATCHES "^Permission is hereby granted")
    set(consult_in_text TRUE)
  endif()
  if(consult_in_text)
    if(line STREQUAL "")
      string(APPEND consult_license_text " .\n")
    else()
      string(APPEND consult_license_text " ${line}\n")
    endif()
  endif()
endforeach()
if(NOT consult_in_text)
  message(FATAL_ERROR "LICENSE does not hold the text of the MIT licence")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/install/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${CONSULT_PACKAGE_NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${CONSULT_COPYRIGHT}\n"
     "License: Expat\n"
     "${consult_license_text}")
install(FILES ${PROJECT_BINARY_DIR}/install/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        PERMISSIONS ${consult_file_permissions})

# The changes as written; the .deb carries them as changelog.gz in Debian's format instead
# (cmake/debian_changelog.cmake).
consult_install_document(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_INSTALL_DOCDIR})
# The pictures, the review documents, the clinical notes and the clinical safety file, where the
# README's links find them; each named by its path below docs/ (safety/hazard-log.txt).
file(GLOB_RECURSE consult_docs RELATIVE ${PROJECT_SOURCE_DIR}/docs CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/docs/*.svg ${PROJECT_SOURCE_DIR}/docs/*.md
     ${PROJECT_SOURCE_DIR}/docs/safety/*.txt)
list(FILTER consult_docs EXCLUDE REGEX "^man/")
# Those compressed when installed change their names (vision.svg.gz): the README and the
# documents installed with it link to them by the installed names, so that a link read in
# share/doc names a file that is there.
set(consult_compressed_docs "")
foreach(document ${consult_docs})
  file(SIZE ${PROJECT_SOURCE_DIR}/docs/${document} size)
  if(size GREATER 4096)
    list(APPEND consult_compressed_docs ${document})
  endif()
endforeach()
# consult_installed_links(<file> <out>): `file` with each link and `code` mention of a
# compressed document, by its path from the folder of `file`, renamed <path>.gz, written to
# `out`.
function(consult_installed_links file out)
  file(READ ${file} text)
  get_filename_component(folder ${file} DIRECTORY)
  foreach(name ${consult_compressed_docs})
    file(RELATIVE_PATH path ${folder} ${PROJECT_SOURCE_DIR}/docs/${name})
    string(REPLACE "." "[.]" pattern "${path}")
    string(REGEX REPLACE "([(`])${pattern}([)#`])" "\\1${path}.gz\\2" text "${text}")
  endforeach()
  file(WRITE ${out} "${text}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install/links/docs/safety)
consult_installed_links(${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/install/links/README.md)
consult_install_document(${PROJECT_BINARY_DIR}/install/links/README.md ${CMAKE_INSTALL_DOCDIR})
foreach(name ${consult_docs})
  set(document ${PROJECT_SOURCE_DIR}/docs/${name})
  get_filename_component(folder ${name} DIRECTORY)
  if(name MATCHES "[.]md$")
    consult_installed_links(${document} ${PROJECT_BINARY_DIR}/install/links/docs/${name})
    set(document ${PROJECT_BINARY_DIR}/install/links/docs/${name})
  endif()
  if(folder)
    consult_install_document(${document} ${CMAKE_INSTALL_DOCDIR}/docs/${folder})
  else()
    consult_install_document(${document} ${CMAKE_INSTALL_DOCDIR}/docs)
  endif()
endforeach()

# The directories the install makes take the installer's umask when they are made (CMake's
# mkdir), so that under umask 077 bin/ and share/ would be readable by their owner alone. The
# last rule gives each directory that an install into this prefix made (noted by the first
# rule, cmake/uninstall.cmake) the permissions above; a directory that was there before keeps
# its own.
install(CODE "
  file(STRINGS \"\${consult_note}\" consult_made_directories)
  foreach(consult_dir IN LISTS consult_made_directories)
    if(IS_DIRECTORY \"\${consult_dir}\" AND NOT IS_SYMLINK \"\${consult_dir}\")
      file(CHMOD \"\${consult_dir}\" PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
    endif()
  endforeach()
")
