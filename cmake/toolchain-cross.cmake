# A cross build for another Debian architecture, run under qemu's user-mode emulator, as
# scripts/cross-check makes it: Debian's cross compiler (CONSULT_CROSS_TRIPLET-g++, with the
# target's C and C++ libraries in /usr/TRIPLET) and the target's ncurses and C library unpacked
# from its Debian packages into CONSULT_CROSS_SYSROOT. Every test and every tool the build runs goes
# through qemu-CPU-static.
#
#   cmake -S . -B build/cross/s390x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-cross.cmake \
#     -DCONSULT_CROSS_TRIPLET=s390x-linux-gnu -DCONSULT_CROSS_SYSROOT=$PWD/build/cross/s390x-root
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSULT_CROSS_TRIPLET CONSULT_CROSS_SYSROOT)
if(NOT CONSULT_CROSS_TRIPLET OR NOT CONSULT_CROSS_SYSROOT)
  message(FATAL_ERROR "toolchain-cross.cmake needs CONSULT_CROSS_TRIPLET and CONSULT_CROSS_SYSROOT")
endif()
string(REGEX MATCH "^[^-]+" consult_cross_cpu ${CONSULT_CROSS_TRIPLET})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${consult_cross_cpu})
set(CMAKE_CXX_COMPILER ${CONSULT_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${CONSULT_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${CONSULT_CROSS_SYSROOT} /usr/${CONSULT_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# ncursesw (its libncursesw.so names libncursesw.so.6 and libtinfo) found by the linker in the
# unpacked tree.
set(consult_cross_libraries
    ${CONSULT_CROSS_SYSROOT}/lib/${CONSULT_CROSS_TRIPLET}:${CONSULT_CROSS_SYSROOT}/usr/lib/${CONSULT_CROSS_TRIPLET})
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-L${CONSULT_CROSS_SYSROOT}/lib/${CONSULT_CROSS_TRIPLET} -Wl,-rpath-link,${consult_cross_libraries}")
# The target's loader and C libraries from the cross compiler's tree, ncurses and the C
# library's character set converters (gconv, which the legacy multibyte locales need) from the
# C library's package unpacked in its folder libc6/.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${consult_cross_cpu}-static -L /usr/${CONSULT_CROSS_TRIPLET}
    -E LD_LIBRARY_PATH=${consult_cross_libraries}
    -E GCONV_PATH=${CONSULT_CROSS_SYSROOT}/libc6/usr/lib/${CONSULT_CROSS_TRIPLET}/gconv)
