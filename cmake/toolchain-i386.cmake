# A build for Debian's i386 architecture on an x86-64 Debian machine, which runs its programs
# and tests natively: Debian's cross compiler g++-i686-linux-gnu, and the i386 libraries installed
# beside the machine's own (`dpkg --add-architecture i386`, then libncurses-dev:i386;
# `scripts/check-prerequisites --install i386` does both). GoogleTest is built from its source
# (/usr/src/googletest), as the installed one is the machine's own architecture.
#
#   cmake --workflow --preset i386
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# Libraries and headers of the target only; the programs a build runs (tmux, lintian ...) are the
# machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
