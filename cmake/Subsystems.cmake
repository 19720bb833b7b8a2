# The subsystems' libraries. Each subsystem folder of src/ is two libraries:
# its rules, widget-free (qav_<name>, QtCore only), and its windows in ui/
# (qav_<name>_ui). A library sees the headers of its own folder and of the
# libraries it links, and no others: every library gets an include folder of
# its own in the build tree that holds links to its headers only, and passes
# it on to whoever links it. So dependencies run one way because the build
# says so: an include of a subsystem that is not linked fails to compile.
#
# qav_core_library(<name> [DEPENDS <libraries>] SOURCES <files>)
# qav_ui_library(<name> [DEPENDS <libraries>] SOURCES <files>)

# The include folder of target: links to the headers of src/<folder>, under
# the same relative path, so "exam/ExamRun.h" reads as everywhere else.
function(qav_include_view target folder)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/${folder})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${view}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
endfunction()

function(qav_core_library name)
  cmake_parse_arguments(L "" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(qav_${name} STATIC ${L_SOURCES})
  target_link_libraries(qav_${name} PUBLIC Qt6::Core ${L_DEPENDS})
  qav_include_view(qav_${name} ${name})
  target_link_libraries(qav_core INTERFACE qav_${name})
endfunction()

function(qav_ui_library name)
  cmake_parse_arguments(L "" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(qav_${name}_ui STATIC ${L_SOURCES})
  target_link_libraries(qav_${name}_ui PUBLIC Qt6::Widgets qav_${name} ${L_DEPENDS})
  qav_include_view(qav_${name}_ui ${name}/ui)
  target_link_libraries(qav_ui INTERFACE qav_${name}_ui)
endfunction()
