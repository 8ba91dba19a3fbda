# The approvals log, programs/approvals.tsv, read when the build is configured: each program gets
# its own rows as constant data (consult/approvals.hpp, namespace consult_approvals), which its
# --version reads against the fingerprint of its content as built. A log that is not well formed
# stops the configuration, so that no program is built with a misread approval. Also run as a
# script, for its test: cmake -DLOG=... -DHEADER=... -DPROGRAMS=a,b -P cmake/approvals.cmake.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Writes `header` with, for each program of `programs`, `consult_approvals::<program>`: its rows
# of the log `log` in the order of the log.
function(consult_write_approvals log header programs)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${log})
  endif()
  if(NOT EXISTS ${log})
    message(FATAL_ERROR "${log} is missing: the approvals log (scripts/approve-content writes it)")
  endif()
  file(READ ${log} content)
  set(columns "program\tfingerprint\tdate\tdecision\tapproved_by\trole\tapproved\tsigned_document")
  set(field "([^\t]*)")
  set(row_pattern "^${field}\t${field}\t${field}\t${field}\t${field}\t${field}\t${field}\t${field}$")
  foreach(program ${programs})
    set(rows_${program} "")
    set(count_${program} 0)
  endforeach()
  set(number 0)
  set(header_seen FALSE)
  # Line by line without CMake lists, which would split the texts at semicolons.
  while(NOT content STREQUAL "")
    string(FIND "${content}" "\n" end)
    if(end EQUAL -1)
      set(line "${content}")
      set(content "")
    else()
      string(SUBSTRING "${content}" 0 ${end} line)
      math(EXPR next "${end} + 1")
      string(SUBSTRING "${content}" ${next} -1 content)
    endif()
    math(EXPR number "${number} + 1")
    set(where "${log}:${number}")
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT header_seen)
      if(NOT line STREQUAL columns)
        message(FATAL_ERROR "${where}: the first line that is no comment must be the header, the "
                            "column names separated by tabs: ${columns}")
      endif()
      set(header_seen TRUE)
      continue()
    endif()
    if(NOT line MATCHES "${row_pattern}")
      message(FATAL_ERROR "${where}: a row needs 8 fields separated by tabs")
    endif()
    set(program ${CMAKE_MATCH_1})
    set(fingerprint ${CMAKE_MATCH_2})
    set(date ${CMAKE_MATCH_3})
    set(decision ${CMAKE_MATCH_4})
    set(role "${CMAKE_MATCH_6}")
    if(NOT program IN_LIST programs)
      message(FATAL_ERROR "${where}: \"${program}\" is no program of programs/list")
    endif()
    if(NOT fingerprint MATCHES "^[0-9a-f]+$")
      message(FATAL_ERROR "${where}: \"${fingerprint}\" is no content fingerprint (hex digits)")
    endif()
    string(LENGTH "${fingerprint}" length)
    if(NOT length EQUAL 16)
      message(FATAL_ERROR "${where}: \"${fingerprint}\" is no content fingerprint (16 hex digits)")
    endif()
    if(NOT date MATCHES "^[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]$")
      message(FATAL_ERROR "${where}: \"${date}\" is no date YYYY-MM-DD")
    endif()
    if(NOT decision MATCHES "^(approved|approved with conditions|rejected|not clinically approved)$")
      message(FATAL_ERROR "${where}: \"${decision}\" is none of the decisions: approved, "
                          "approved with conditions, rejected, not clinically approved")
    endif()
    string(REPLACE "\\" "\\\\" role "${role}")
    string(REPLACE "\"" "\\\"" role "${role}")
    string(APPEND rows_${program}
           "    {\"${fingerprint}\", \"${date}\", \"${decision}\", \"${role}\"},\n")
    math(EXPR count_${program} "${count_${program}} + 1")
  endwhile()
  if(NOT header_seen)
    message(FATAL_ERROR "${log}: no header line: ${columns}")
  endif()
  set(arrays "")
  foreach(program ${programs})
    string(APPEND arrays
           "inline constexpr std::array<consult::approval_row, ${count_${program}}> ${program}{{\n"
           "${rows_${program}}}};\n\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT
"// Each program's rows of the approvals log, programs/approvals.tsv, in the order of the log.
// Generated when the build is configured: do not edit.
#pragma once

#include <array>

#include \"consult/engine/clinical_approval.hpp\"

namespace consult_approvals {

@arrays@}  // namespace consult_approvals
" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" script_programs "${PROGRAMS}")
  consult_write_approvals("${LOG}" "${HEADER}" "${script_programs}")
endif()
