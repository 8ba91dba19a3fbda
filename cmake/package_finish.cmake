# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS), so that the same
# files give the same bytes whoever builds them and with whatever umask:
# - A .deb's three ar members carry the mode of the files CPack wrote them from, which the
#   umask decides: each is set to rw-r--r--, as dpkg-deb writes them.
# - CPack writes a tarball's entries in the order the file system lists them, which differs
#   between two trees of the same files, and its top directory with the umask's mode: each
#   .tar.gz is written again with its entries sorted by name, owned by root, rwxr-xr-x or
#   rw-r--r--, stamped with SOURCE_DATE_EPOCH and compressed without a name or time.
cmake_policy(VERSION 3.25)

# An ar archive: "!<arch>\n", then per member a 60-byte header (name 16, time 12, owner 6,
# group 6, mode 8, size 10, "`\n") and its data, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" total)
  set(header 8)
  while(header LESS total)
    file(READ "${package}" size OFFSET ${header} LIMIT 60)
    string(SUBSTRING "${size}" 48 10 size)
    string(STRIP "${size}" size)
    math(EXPR mode "${header} + 40")
    execute_process(COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
                            sh "${package}" ${mode} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not set the mode of a member of ${package}")
    endif()
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(unpacked "${package}.unpacked")
  file(REMOVE_RECURSE "${unpacked}")
  file(MAKE_DIRECTORY "${unpacked}")
  execute_process(COMMAND tar -xpzf "${package}" -C "${unpacked}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tar could not unpack ${package}")
  endif()
  file(GLOB top RELATIVE "${unpacked}" "${unpacked}/*")
  execute_process(
    COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX
            "--mtime=@$ENV{SOURCE_DATE_EPOCH}" -cf - ${top}
    COMMAND "${CPACK_CONSULT_GZIP}" -9n
    WORKING_DIRECTORY "${unpacked}" OUTPUT_FILE "${package}.sorted" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tar could not write ${package} again in order")
  endif()
  file(RENAME "${package}.sorted" "${package}")
  file(REMOVE_RECURSE "${unpacked}")
endforeach()
