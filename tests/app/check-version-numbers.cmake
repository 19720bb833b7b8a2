# The version numbers the program is built with, for every release date of a
# year: plain decimal, never a leading zero (09 would not build, 010 would be
# eight). Also: the architecture notes name the version the build has.
# Usage: cmake -DSOURCE_DIR=... -DPROJECT_VERSION=... -P check-version-numbers.cmake
include(${SOURCE_DIR}/cmake/VersionNumbers.cmake)

foreach(month RANGE 1 12)
  foreach(day RANGE 1 31)
    foreach(pad IN ITEMS "" "0")
      set(mm "${month}")
      set(dd "${day}")
      if(month LESS 10)
        set(mm "${pad}${month}")
      endif()
      if(day LESS 10)
        set(dd "${pad}${day}")
      endif()
      qav_version_numbers("26.${mm}.${dd}" y m d)
      if(NOT y STREQUAL "26" OR NOT m STREQUAL "${month}" OR NOT d STREQUAL "${day}")
        message(FATAL_ERROR "26.${mm}.${dd} gave ${y} ${m} ${d}")
      endif()
    endforeach()
  endforeach()
endforeach()

file(READ ${SOURCE_DIR}/docs/ARCHITECTURE.md notes)
string(FIND "${notes}" "(${PROJECT_VERSION})" at)
if(at EQUAL -1)
  message(FATAL_ERROR "docs/ARCHITECTURE.md does not name the version ${PROJECT_VERSION}")
endif()
