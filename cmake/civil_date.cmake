# Calendar dates as seconds since 1970-01-01 UTC and back, for the release date that CHANGELOG.md
# gives: used at configure time and by the package scripts CPack runs.
include_guard(GLOBAL)

# consult_date_epoch(<out> <yyyy-mm-dd>): that day at midnight UTC, in seconds since the epoch,
# for a proleptic Gregorian date (Howard Hinnant's days_from_civil).
function(consult_date_epoch out date)
  if(NOT date MATCHES "^([0-9]+)-([0-9]+)-([0-9]+)$")
    message(FATAL_ERROR "'${date}' is not a date written YYYY-MM-DD")
  endif()
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  if(m GREATER 2)
    math(EXPR mp "${m} - 3")
  else()
    math(EXPR mp "${m} + 9")
  endif()
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  math(EXPR seconds "${days} * 86400")
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()

# consult_epoch_format(<out> <seconds> <format>): that time in UTC, formatted as
# string(TIMESTAMP) does.
# SOURCE_DATE_EPOCH is given back as it was, unset when it was: set but empty, it makes the
# compilers that honour it (clang 16) refuse every later compile check.
function(consult_epoch_format out seconds format)
  set(was_set FALSE)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(was_set TRUE)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP stamp "${format}" UTC)
  if(was_set)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${out} "${stamp}" PARENT_SCOPE)
endfunction()
