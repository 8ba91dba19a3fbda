# What the programs link: ncursesw and its terminfo library, nothing else of ncurses, and the C++
# runtime as CONSULT_STATIC_RUNTIME says.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses)
if(NOT CURSES_FOUND)
  message(FATAL_ERROR "ncursesw was not found: install the Debian package libncurses-dev")
endif()

# FindCurses also hands out the forms library, which nothing here uses.
add_library(consult_curses INTERFACE)
target_include_directories(consult_curses INTERFACE ${CURSES_INCLUDE_DIRS})
target_link_libraries(consult_curses INTERFACE ${CURSES_LIBRARY} ${CURSES_EXTRA_LIBRARY})
target_compile_definitions(consult_curses INTERFACE NCURSES_WIDECHAR=1 _XOPEN_SOURCE_EXTENDED=1)
add_library(consult::curses ALIAS consult_curses)

# Dropping unused sections is --gc-sections to the GNU linkers, gold, lld and the BSDs' linkers,
# and -dead_strip to Apple's; each is used only where the linker takes it.
include(CheckLinkerFlag)
set(consult_drop_unused_sections "")
foreach(flag -Wl,--gc-sections -Wl,-dead_strip)
  string(MAKE_C_IDENTIFIER "CONSULT_LINKER_HAS${flag}" has_flag)
  check_linker_flag(CXX ${flag} ${has_flag})
  if(${has_flag})
    set(consult_drop_unused_sections ${flag})
    break()
  endif()
endforeach()

# Link options of an installed program: unused sections dropped (fewer pages to load and keep
# resident) and the C++ runtime linked in when CONSULT_STATIC_RUNTIME is on. The sanitizers
# and libFuzzer need the shared runtime.
function(consult_program_link target)
  if(CONSULT_SANITIZE OR CONSULT_FUZZ)
    return()
  endif()
  if(consult_drop_unused_sections)
    target_link_options(${target} PRIVATE ${consult_drop_unused_sections})
  endif()
  if(CONSULT_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
