# Stripping leaves the compiler's .comment and the .note sections, which a distribution's
# packaging drops (as dh_strip does): the strip of `cmake --install --strip` and of the packages
# drops them too. Set before the programs' install rules are made, which take it from here.
if(NOT CMAKE_STRIP)
  return()
endif()
set(consult_strip ${PROJECT_BINARY_DIR}/install/strip)
file(CONFIGURE OUTPUT ${consult_strip}
     CONTENT "#!/bin/sh\nexec '${CMAKE_STRIP}' --remove-section=.comment --remove-section=.note \"$@\"\n")
file(CHMOD ${consult_strip} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_STRIP ${consult_strip})
