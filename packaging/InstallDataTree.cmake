# Run by `cmake --install` (component DataTree): creates the per-machine data
# tree that the installed program needs, with the installed
# create-data-tree.sh, as the Debian package's postinst does.
# - Under DESTDIR, staging files for a package or another machine, nothing is
#   done: the tree belongs to the machine the files end up on.
# - With QAV_COMMON_APPDATA set, the tree goes there and belongs to the
#   installing account, for a program started with the same variable.
# - Otherwise /var/lib/, shared by the group QAV_DATA_GROUP, when installing
#   as root; any other account is told the command to run.
# `cmake --install BUILD --component Runtime` leaves this step out.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Data tree: not created under DESTDIR")
  return()
endif()

if(IS_ABSOLUTE "${QAV_PROGRAMDIR}")
  set(script "${QAV_PROGRAMDIR}/create-data-tree.sh")
else()
  set(script "${CMAKE_INSTALL_PREFIX}/${QAV_PROGRAMDIR}/create-data-tree.sh")
endif()

if(NOT EXISTS "${script}")
  message(FATAL_ERROR "Data tree: ${script} is not installed; install the component Runtime too")
endif()

if(NOT "$ENV{QAV_COMMON_APPDATA}" STREQUAL "")
  set(command "${script}" "$ENV{QAV_COMMON_APPDATA}")
else()
  set(command "${script}" --group "${QAV_DATA_GROUP}" /var/lib/)
endif()
list(JOIN command " " shown)

if("$ENV{QAV_COMMON_APPDATA}" STREQUAL "")
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT uid STREQUAL "0")
    message(NOTICE "Data tree: /var/lib/QORVA/MERIX/All is created by root; run\n  sudo ${shown}\n"
                   "or, for a tree of your own, set QAV_COMMON_APPDATA to a folder (ending in /) and run\n"
                   "  ${script} \"$QAV_COMMON_APPDATA\"")
    return()
  endif()
endif()

message(STATUS "Data tree: ${shown}")
execute_process(COMMAND ${command} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Data tree: create-data-tree.sh failed (${result})")
endif()
