# The precompiled headers of the header check, made again whenever a file
# they were made from changes. clang refuses a precompiled header once one of
# its files has another size or time, and a system update brings headers
# (libc, Qt, GoogleTest) whose time is the package's build date, older than
# the build folder: by times alone the build would never make the header
# again and every later check would fail. So each precompiled header records
# the size and time of its files (cmake/PrecompiledInputs.py record), and a
# step that runs at every build compares them with the files as they are now
# and touches one stamp every precompiled header depends on when any differs
# (... check). The stamp is left alone otherwise, so a build with nothing
# changed makes nothing again.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZK_HEADER_CHECK_PCH_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

# zk_header_check_pch_watch(<folder>): the step that watches the precompiled
# headers made into <folder>; run before any of them is made.
function(zk_header_check_pch_watch folder)
  set(stamp ${folder}/inputs.stamp)
  add_custom_target(zk_header_check_pch_inputs
    COMMAND ${Python3_EXECUTABLE} ${ZK_HEADER_CHECK_PCH_SCRIPTS}/PrecompiledInputs.py check
            --folder ${folder} --stamp ${stamp}
    BYPRODUCTS ${stamp}
    COMMENT "Comparing the header check's precompiled headers with their files"
    VERBATIM)
  set_property(GLOBAL PROPERTY ZK_HEADER_CHECK_PCH_STAMP ${stamp})
endfunction()

# zk_header_check_pch(<target> <source> <precompiled> [<launcher options>...]):
# the object target <target>, whose one source lists system headers, makes
# the precompiled header <precompiled> through cmake/CheckHeaderAlone.sh
# (with the given options, such as --compiler) and records its files.
function(zk_header_check_pch target source precompiled)
  get_property(stamp GLOBAL PROPERTY ZK_HEADER_CHECK_PCH_STAMP)
  if(NOT stamp)
    message(FATAL_ERROR "zk_header_check_pch: call zk_header_check_pch_watch first")
  endif()
  set(launcher bash ${ZK_HEADER_CHECK_PCH_SCRIPTS}/CheckHeaderAlone.sh ${ARGN} --precompile ${precompiled}
               --record ${Python3_EXECUTABLE} ${ZK_HEADER_CHECK_PCH_SCRIPTS}/PrecompiledInputs.py --)
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
  set_source_files_properties(${source} PROPERTIES OBJECT_OUTPUTS ${precompiled} OBJECT_DEPENDS ${stamp})
  add_dependencies(${target} zk_header_check_pch_inputs)
endfunction()
