# Uninstalling what `cmake --install` put in place: build/.../uninstall.cmake, run with
# `cmake -P` (as root where the install needed root), removes every file of
# install_manifest.txt, then the directories that install made and left empty, and no other.
# Which directories it made is noted at install time by a rule that runs before every other,
# so this is included before the folders that have install rules of their own.

set(consult_install_directories ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
                                ${CMAKE_INSTALL_DOCDIR}/docs/safety)
# At install time: each of those directories, and each above it up to the prefix, that does
# not exist yet, added to the note for this DESTDIR and prefix (a later install over the same
# tree makes none, and keeps what the first noted).
install(CODE "
  set(consult_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  string(MD5 consult_key \"\${consult_root}\")
  set(consult_note \"${PROJECT_BINARY_DIR}/install/made-\${consult_key}.txt\")
  set(consult_made \"\")
  if(EXISTS \"\${consult_note}\")
    file(STRINGS \"\${consult_note}\" consult_made)
  endif()
  foreach(consult_dir ${consult_install_directories})
    if(IS_ABSOLUTE \"\${consult_dir}\")
      set(consult_dir \"\$ENV{DESTDIR}\${consult_dir}\")
    else()
      set(consult_dir \"\${consult_root}/\${consult_dir}\")
    endif()
    while(NOT EXISTS \"\${consult_dir}\" AND NOT consult_dir STREQUAL \"/\")
      list(APPEND consult_made \"\${consult_dir}\")
      get_filename_component(consult_dir \"\${consult_dir}\" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES consult_made)
  list(JOIN consult_made \"\\n\" consult_lines)
  file(WRITE \"\${consult_note}\" \"\${consult_lines}\\n\")
")

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/uninstall.cmake @ONLY CONTENT [[
# Removes what `cmake --install` installed from this build (install_manifest.txt), then the
# directories it made and left empty. Run: cmake -P uninstall.cmake, as root where the install
# needed root. Generated from cmake/uninstall.cmake: do not edit.
cmake_policy(VERSION 3.25)
set(manifest "@PROJECT_BINARY_DIR@/install_manifest.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} does not exist (run cmake --install first)")
endif()
file(STRINGS "${manifest}" files)
set(removed 0)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    math(EXPR removed "${removed} + 1")
  endif()
endforeach()
message(STATUS "Removed ${removed} files")
# The deepest directories first, so that a directory is empty by the time it is looked at.
file(GLOB notes "@PROJECT_BINARY_DIR@/install/made-*.txt")
set(made "")
foreach(note IN LISTS notes)
  file(STRINGS "${note}" lines)
  list(APPEND made ${lines})
endforeach()
list(REMOVE_DUPLICATES made)
list(SORT made ORDER DESCENDING)
foreach(dir IN LISTS made)
  file(GLOB left "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT left)
    # Empty, as just seen: removing it and its contents removes nothing else.
    file(REMOVE_RECURSE "${dir}")
    message(STATUS "Removed the directory ${dir}")
  elseif(IS_DIRECTORY "${dir}")
    message(STATUS "Kept ${dir}: it holds files the install did not put there")
  endif()
endforeach()
file(REMOVE ${notes} "${manifest}")
]])
