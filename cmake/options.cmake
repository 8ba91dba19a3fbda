# What a build includes. The programs and eyecare_consult_paths need only a C++20 compiler and ncursesw;
# everything else is optional, and what is left out is said at the end of the configure step.

# Warnings are errors for the developers (every preset turns this on, and so does CI), not for
# everyone who builds: another compiler or optimisation level may warn where these do not.
option(CONSULT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(CONSULT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CONSULT_FUZZ "Build the libFuzzer targets (clang only)" OFF)
set(CONSULT_BUILD_BENCH AUTO CACHE STRING
    "Build the benchmarks: ON, OFF, or AUTO (when Google Benchmark and libvterm are installed)")
set_property(CACHE CONSULT_BUILD_BENCH PROPERTY STRINGS AUTO ON OFF)

# The portable code of the terminal layer (the wait for input, curses without ncurses' own
# extensions) in place of what Linux and ncurses offer, as a system without them builds it: CI
# builds and tests it this way once, so that the code macOS runs is the code tested.
option(CONSULT_PORTABLE_PATHS "Build the terminal's portable code paths, as for macOS" OFF)

# The programs link the C++ runtime shared, as a distribution's package must. Linked in
# statically (ON), they start a little faster and run on systems with an older C++ runtime than
# the build's: the tarball meant to run anywhere is made that way (it then makes no .deb).
option(CONSULT_STATIC_RUNTIME "Link the C++ runtime into the programs statically" OFF)

# BUILD_TESTING, from CTest, decides on the test suite; it is built only when its tools are there.
include(CTest)
# The package tests make the .deb and the tarball with CPack and check them with lintian and
# hardening-check. A distribution builds its package its own way and runs the suite inside that
# build: OFF leaves them out of the suite and builds nothing for them.
option(CONSULT_PACKAGE_TESTS "Include the package tests (CPack, lintian, hardening-check) in the suite" ON)
# The tests that start the built programs on a terminal (tmux panes), with faults and soaks. A
# cross build, whose programs this machine runs only under an emulator, leaves them out (OFF)
# and builds nothing for them.
option(CONSULT_TERMINAL_TESTS "Include the tests that run the built programs on a terminal" ON)

set(consult_left_out "")
# consult_leave_out(<part> <reason>): records a part of the build that is not configured.
function(consult_leave_out part reason)
  set(consult_left_out "${consult_left_out};${part}: ${reason}" PARENT_SCOPE)
endfunction()

# An installed GoogleTest is built for the C++ library of its distribution's compiler; a build
# with another one (clang with libc++ on Debian) builds GoogleTest from its source with the
# tests instead (Debian: googletest, in /usr/src/googletest).
set(CONSULT_GTEST_SOURCE_DIR "" CACHE PATH
    "Build GoogleTest from this source tree rather than use the installed one")

# The suite is built whenever GoogleTest is there. The tests that run a program on a terminal
# need tmux as well, at run time: without it they report themselves skipped, and say why.
set(consult_build_tests OFF)
if(BUILD_TESTING)
  if(CONSULT_GTEST_SOURCE_DIR)
    set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with the programs" FORCE)
    add_subdirectory(${CONSULT_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # GoogleTest 1.12 (Debian 12's) names its targets as find_package does; an older one may not.
    foreach(library gtest gtest_main gmock gmock_main)
      if(NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
      endif()
    endforeach()
    set(GTest_FOUND TRUE)
  else()
    find_package(GTest QUIET)
  endif()
  if(NOT GTest_FOUND)
    consult_leave_out("test suite" "GoogleTest not found (Debian: googletest libgtest-dev libgmock-dev)")
  else()
    set(consult_build_tests ON)
    if(NOT CONSULT_TERMINAL_TESTS)
      consult_leave_out("the tests on a terminal" "CONSULT_TERMINAL_TESTS is OFF")
    endif()
    # Looked for on PATH alone, where the tests look for it when they run.
    find_program(CONSULT_TMUX tmux NO_CMAKE_SYSTEM_PATH NO_CACHE)
    if(NOT CONSULT_TMUX)
      message(STATUS "tmux not found (Debian: tmux): the tests on a terminal will be skipped")
    endif()
  endif()
else()
  consult_leave_out("test suite" "BUILD_TESTING is OFF")
endif()

# Graphviz redraws the committed decision diagrams for the tests that compare them, and reads
# back the diagrams the tool writes (gvpr).
if(consult_build_tests)
  find_program(CONSULT_DOT dot)
  find_program(CONSULT_GVPR gvpr)
  if(NOT CONSULT_DOT OR NOT CONSULT_GVPR)
    consult_leave_out("diagram checks" "Graphviz not found (Debian: graphviz)")
  endif()
endif()

# The benchmarks are a tool of the test suite too: AUTO builds them only with the tests, ON
# (the bench preset) whenever asked.
set(consult_build_bench OFF)
if(CONSULT_BUILD_BENCH STREQUAL "AUTO" AND NOT BUILD_TESTING)
  consult_leave_out("benchmarks" "BUILD_TESTING is OFF (CONSULT_BUILD_BENCH=ON builds them)")
elseif(CONSULT_BUILD_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(consult_build_bench ON)
  elseif(CONSULT_BUILD_BENCH STREQUAL "AUTO")
    consult_leave_out("benchmarks" "Google Benchmark not found (Debian: libbenchmark-dev)")
  else()
    message(FATAL_ERROR "CONSULT_BUILD_BENCH is ON but Google Benchmark was not found: install the "
                        "Debian package libbenchmark-dev, or configure with -DCONSULT_BUILD_BENCH=AUTO")
  endif()
else()
  consult_leave_out("benchmarks" "CONSULT_BUILD_BENCH is OFF")
endif()

# The benchmarks also need libvterm, the terminal emulator that follows what the programs write.
if(consult_build_bench)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  if(NOT VTERM_FOUND)
    set(consult_build_bench OFF)
    # libvterm is found through pkg-config: without it, an installed libvterm is not seen.
    if(PkgConfig_FOUND)
      set(consult_vterm_missing "libvterm not found" "libvterm-dev")
    else()
      set(consult_vterm_missing "pkg-config, which finds libvterm, not found" "pkg-config")
    endif()
    list(GET consult_vterm_missing 0 consult_what)
    list(GET consult_vterm_missing 1 consult_package)
    if(CONSULT_BUILD_BENCH STREQUAL "AUTO")
      consult_leave_out("benchmarks" "${consult_what} (Debian: ${consult_package})")
    else()
      message(FATAL_ERROR "CONSULT_BUILD_BENCH is ON but ${consult_what}: install the Debian "
                          "package ${consult_package}, or configure with -DCONSULT_BUILD_BENCH=AUTO")
    endif()
  endif()
endif()

if(NOT CONSULT_FUZZ)
  consult_leave_out("fuzz targets" "CONSULT_FUZZ is OFF (the fuzz preset turns it on)")
endif()

# Says, at the end of the configure step, which optional parts this build leaves out.
function(consult_report_left_out)
  foreach(line IN LISTS consult_left_out)
    if(line)
      message(STATUS "Left out: ${line}")
    endif()
  endforeach()
endfunction()
