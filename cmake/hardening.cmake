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
# defining it again does not warn. Level 3 needs glibc 2.34; older ones read it as 2.
add_compile_options($<${consult_optimised}:-U_FORTIFY_SOURCE> $<${consult_optimised}:-D_FORTIFY_SOURCE=3>)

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
