# Run by CPack once the files of a package are in place (CPACK_PRE_BUILD_SCRIPTS), after the
# Debian changelog is made. Sets every permission in the package as the install rules give it,
# whatever the umask of the build, and gives the tarball of programs its README and licence
# as plain files at its top, where whoever unpacks it looks first.
cmake_policy(VERSION 3.25)

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(CPACK_GENERATOR STREQUAL "TGZ")
  file(GLOB_RECURSE doc_readme "${root}/*/README.md.gz")
  if(doc_readme)
    file(REMOVE ${doc_readme})
  endif()
  file(COPY "${CPACK_CONSULT_SOURCE_DIR}/README.md" "${CPACK_CONSULT_SOURCE_DIR}/LICENSE"
       DESTINATION "${root}")
endif()

# The directories CPack makes itself (the tree's root, usr/) and the files written after the
# install step (the changelog, the README above) take the umask: set them all here.
file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE "${root}/*")
foreach(entry "${root}" ${entries})
  if(IS_DIRECTORY "${entry}" OR IS_SYMLINK "${entry}")
    if(NOT IS_SYMLINK "${entry}")
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  else()
    execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_program)
    if(not_program)
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endif()
endforeach()
