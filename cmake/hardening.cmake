# The hardening a distribution gives its programs, on by default in optimised builds (Release,
# RelWithDebInfo, MinSizeRel): stack protector (strong), fortified C library calls, stack-clash
# and control-flow protection, position-independent executables, full RELRO with immediate
# binding. Each flag is used only where the compiler or linker takes it, so no build warns.
# CONSULT_HARDENING=OFF leaves them all out, for a packager whose own flags already say.
# Not under the sanitizers or libFuzzer, which bring their own checks and do not mix with
# _FORTIFY_SOURCE; not in Debug builds, where _FORTIFY_SOURCE has no optimiser to work with.
option(CONSULT_HARDENING "Harden the optimised builds (stack protector, fortify, RELRO, PIE)" ON)
if(NOT CONSULT_HARDENING OR CONSULT_SANITIZE OR CONSULT_FUZZ)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(consult_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "CONSULT_CXX_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    add_compile_options($<${consult_optimised}:${flag}>)
  endif()
endforeach()
# A toolchain may already define _FORTIFY_SOURCE (Ubuntu's does): undefined first, so that
# defining it again does not warn. Level 3 needs the compiler's __builtin_dynamic_object_size
# (GCC 12, clang 9) as well as glibc 2.34: GCC 11 warns that it treats 3 as 2, which fails a
# build with warnings as errors. So level 3 is used where a compile with the C library's
# headers, optimised and with warnings as errors, takes it, and level 2 elsewhere.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-O2 -Werror -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
check_cxx_source_compiles("#include <cstring>\nint main(int argc, char**) { char b[8]; std::memset(b, argc, sizeof b); return b[1]; }"
                          CONSULT_CXX_HAS_FORTIFY_SOURCE_3)
unset(CMAKE_REQUIRED_FLAGS)
if(CONSULT_CXX_HAS_FORTIFY_SOURCE_3)
  set(consult_fortify_level 3)
else()
  set(consult_fortify_level 2)
endif()
add_compile_options($<${consult_optimised}:-U_FORTIFY_SOURCE>
                    $<${consult_optimised}:-D_FORTIFY_SOURCE=${consult_fortify_level}>)

foreach(flag -Wl,-z,relro -Wl,-z,now)
  string(MAKE_C_IDENTIFIER "CONSULT_LINKER_HAS${flag}" has_flag)
  check_linker_flag(CXX ${flag} ${has_flag})
  if(${has_flag})
    add_link_options($<${consult_optimised}:${flag}>)
  endif()
endforeach()

check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
