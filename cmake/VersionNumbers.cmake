# The program's version is its release date, two-digit year, month and day
# (26.01.09). The numbers reach C++ as plain decimal literals, never with a
# leading zero: 09 would be an invalid octal literal and 010 would be eight.
#
# qav_version_numbers(<version> <major-var> <minor-var> <revision-var>)
function(qav_version_numbers version major minor revision)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "The version ${version} is not year.month.day")
  endif()
  # math(EXPR) reads digits as decimal whatever zeros lead them.
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  set(${major} ${y} PARENT_SCOPE)
  set(${minor} ${m} PARENT_SCOPE)
  set(${revision} ${d} PARENT_SCOPE)
endfunction()
