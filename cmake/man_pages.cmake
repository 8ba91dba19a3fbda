# The manual pages: one for each program on the list of programs, made from the one template
# docs/man/consult_program.1.in with the program's own facts (programs/<name>/<name>_manual.txt,
# read by programs/CMakeLists.txt), and the review tool's, each naming the programs of the list.
# Written into man/ of the build at configure time.

set(consult_ordinals first second third fourth fifth sixth seventh eighth ninth)

# The words that name introduction page `index` (from 0) of `count`: "the introduction" for a
# single page, else "the first introduction page" ...
function(consult_introduction_page_name out index count)
  if(count EQUAL 1)
    set(${out} "the introduction" PARENT_SCOPE)
  else()
    list(GET consult_ordinals ${index} ordinal)
    set(${out} "the ${ordinal} introduction page" PARENT_SCOPE)
  endif()
endfunction()

# consult_program_man_page(<program>): man/<program>_consult.1 from the template.
function(consult_program_man_page program)
  set(PROGRAM ${program}_consult)
  set(PROGRAM_SHORT ${program})
  string(TOUPPER ${PROGRAM} PROGRAM_TITLE)
  set(PROGRAM_SUMMARY "${consult_manual_${program}_summary}")
  set(PROGRAM_SUBJECT "${consult_manual_${program}_subject}")
  set(keys ${consult_manual_${program}_introduction})
  list(LENGTH keys count)
  list(LENGTH consult_ordinals most)
  if(count GREATER most)
    message(FATAL_ERROR "programs/${program}/${program}_manual.txt: more than ${most} "
                        "introduction pages")
  endif()
  if(count EQUAL 1)
    set(PROGRAM_INTRODUCTION "an introduction page")
  else()
    math(EXPR last "${count} - 1")
    set(cardinals one two three four five six seven eight nine)
    list(GET cardinals ${last} cardinal)
    set(PROGRAM_INTRODUCTION "an introduction of ${cardinal} pages")
  endif()

  # One entry of the KEYS section for each introduction page, and the places at which a key
  # other than the space bar ends the program, a line each.
  set(PROGRAM_INTRODUCTION_KEYS "")
  set(ends_at "")
  set(index 0)
  foreach(key IN LISTS keys)
    consult_introduction_page_name(page ${index} ${count})
    math(EXPR next "${index} + 1")
    if(next EQUAL count)
      set(then "begin the consultation.")
    else()
      list(GET consult_ordinals ${next} ordinal)
      set(then "turn to the ${ordinal}.")
    endif()
    if(key STREQUAL "any")
      string(APPEND PROGRAM_INTRODUCTION_KEYS ".TP\nany key\nAt ${page}: ${then}\n")
    else()
      if(count EQUAL 1)
        set(left "Any other key there ends the program and leaves the introduction on the\nterminal.")
      else()
        set(left "Any other key there ends the program and leaves the page on the terminal.")
      endif()
      string(APPEND PROGRAM_INTRODUCTION_KEYS ".TP\n.B space\nAt ${page}: ${then}\n${left}\n")
      string(APPEND ends_at "at ${page} or\n")
    endif()
    set(index ${next})
  endforeach()
  set(PROGRAM_ENDS_AT "${ends_at}at the another-consult prompt")

  # Every other program of the list, then the review tool.
  set(PROGRAM_SEE_ALSO "")
  foreach(other ${consult_programs})
    if(NOT other STREQUAL program)
      string(APPEND PROGRAM_SEE_ALSO ".BR ${other}_consult (1),\n")
    endif()
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/consult_program.1.in
                 ${PROJECT_BINARY_DIR}/man/${PROGRAM}.1 @ONLY)
endfunction()

foreach(program ${consult_programs})
  consult_program_man_page(${program})
endforeach()

# The review tool's page: its operands and SEE ALSO, the programs of the list.
set(CONSULT_PROGRAM_OPERANDS "")
set(CONSULT_PROGRAM_PAGES "")
list(LENGTH consult_programs count)
set(index 0)
foreach(program ${consult_programs})
  math(EXPR index "${index} + 1")
  if(index EQUAL count)
    string(APPEND CONSULT_PROGRAM_OPERANDS ".BR ${program} \" (\" ${program}_consult ).\n")
    string(APPEND CONSULT_PROGRAM_PAGES ".BR ${program}_consult (1)")
  else()
    string(APPEND CONSULT_PROGRAM_OPERANDS ".BR ${program} \" (\" ${program}_consult )")
    math(EXPR before_last "${count} - 1")
    if(index EQUAL before_last)
      string(APPEND CONSULT_PROGRAM_OPERANDS "\nor\n")
    else()
      string(APPEND CONSULT_PROGRAM_OPERANDS ",\n")
    endif()
    string(APPEND CONSULT_PROGRAM_PAGES ".BR ${program}_consult (1),\n")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/docs/man/eyecare_consult_paths.1.in
               ${PROJECT_BINARY_DIR}/man/eyecare_consult_paths.1 @ONLY)
