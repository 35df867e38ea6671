# Shared build rules of every subsystem library, test executable and benchmark.

# The build is free of warnings and stays so: with the compiler the project
# is built with (GCC 12 of Debian 12) a warning in our own code fails the
# build. Other compilers may warn about other things; there warnings stay
# warnings unless asked for. Third-party code is compiled without these
# options.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(zk_werror_default ON)
else()
  set(zk_werror_default OFF)
endif()
option(ZK_WARNINGS_ARE_ERRORS "Fail the build on a compiler warning in the project's code" ${zk_werror_default})

# The programs are linked with gold where the GNU toolchain has it: it links
# a test program in about a third of the time of the default linker.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold ZK_LINKER_GOLD)
  if(ZK_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# Paths under the checkout are written into objects relative to it (debug
# information, __FILE__), so that objects do not depend on where the checkout
# lies and ccache reuses them across checkouts.
function(zk_apply_common_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -ffp-contract=off
                                           -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
  if(ZK_WARNINGS_ARE_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Line tables only: enough for backtraces and the sanitizers' reports, and
  # a third cheaper to compile than full debug information.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
endfunction()

# The test programs' own code is compiled without optimisation: it runs once
# per test, while the code under test, in the libraries, keeps the full
# optimisation. A test group compiles in about 40 % less time than with -O1,
# and the suite runs as fast.
function(zk_compile_as_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
endfunction()

# Precompiled headers: the Qt Core, standard and GoogleTest headers nearly
# every file includes are compiled once, by two small host targets, and every
# library (zk_pch) and test executable (zk_test_pch) reuses them.
option(ZK_PRECOMPILED_HEADERS "Precompile the heavy Qt, standard and GoogleTest headers" ON)
set(ZK_PCH_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QList> <QMap> <QObject> <QString> <QStringList> <QVariant>)
if(ZK_PRECOMPILED_HEADERS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/zk_pch_host.cpp CONTENT "// Host of the precompiled headers.\n")
  set(zk_pch_hosts zk_pch)
  if(ZK_TESTS)
    list(APPEND zk_pch_hosts zk_test_pch)
  endif()
  foreach(host IN LISTS zk_pch_hosts)
    add_library(${host} STATIC ${CMAKE_BINARY_DIR}/generated/zk_pch_host.cpp)
    zk_apply_common_options(${host})
    target_compile_options(${host} PRIVATE -fpch-preprocess)
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${host} PUBLIC Qt6::Core)
  endforeach()
  target_precompile_headers(zk_pch PRIVATE ${ZK_PCH_HEADERS})
  if(ZK_TESTS)
    zk_compile_as_test_code(zk_test_pch)
    target_link_libraries(zk_test_pch PUBLIC GTest::gtest GTest::gmock)
    # The tests' printer of QString comes before GoogleTest (tests/support/QStringPrinting.h).
    target_precompile_headers(zk_test_pch PRIVATE ${ZK_PCH_HEADERS} <tests/support/QStringPrinting.h> <gtest/gtest.h>
                                                  <gmock/gmock.h>)
  endif()
endif()

# zk_use_precompiled_headers(<target> <host>): <target> reuses <host>'s headers.
function(zk_use_precompiled_headers target host)
  if(ZK_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${host})
    # ccache caches files compiled with a precompiled header only with this.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# zk_add_subsystem(<name> SOURCES <files...> [DEPENDS <subsystems...>] [LIBS <targets...>])
# Builds the static library zk_<name>. DEPENDS names other subsystems (without zk_).
function(zk_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_library(zk_${name} STATIC ${ARG_SOURCES})
  zk_apply_common_options(zk_${name})
  zk_use_precompiled_headers(zk_${name} zk_pch)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(zk_${name} PUBLIC zk_${dep})
  endforeach()
  target_link_libraries(zk_${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY ZK_UNITY_TARGETS zk_${name})
endfunction()

# Sets <var> to <path> relative to the current build folder ("." for itself).
function(zk_relative_to_run_folder var path)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${path})
  if(relative STREQUAL "")
    set(relative ".")
  endif()
  set(${var} ${relative} PARENT_SCOPE)
endfunction()

# The tax authority's published schemas, kept in the repository: the code-list
# generator reads them and the tests check the JPK files against them. Without
# them neither works, so configuring stops.
set(ZK_PUBLISHED_XSD ${CMAKE_SOURCE_DIR}/xsd/published)
foreach(schema catalog.xml StrukturyDanych_v4-0E.xsd ElementarneTypyDanych_v4-0E.xsd KodyKrajow_v4-1E.xsd
               KodyUrzedowSkarbowych_v4-0E.xsd KodyCechKrajow_v3-0E.xsd
               "Schemat_JPK_VAT(3)_v1-1.xsd" "Schemat_JPK_PKPIR(2)_v1-0.xsd")
  if(NOT EXISTS "${ZK_PUBLISHED_XSD}/${schema}")
    message(FATAL_ERROR "The published schema ${ZK_PUBLISHED_XSD}/${schema} is missing")
  endif()
endforeach()

# zk_add_tests(<name> [GUI] [SHARDS <n>] SOURCES <files...> [DEPENDS <subsystems...>] [LIBS <targets...>])
# One GoogleTest executable zk_<name>_tests. CTest runs it as one entry
# "<name>" (or, with SHARDS, as n entries "<name>.shard<i>of<n>", each one
# process running every n-th test, so that ctest -j spreads a large program
# over the cores): all its tests run in one process, one after the other, as
# they do when the executable is started by hand. GoogleTest's output names
# each test as it starts (so a crash names its test) and ends with the list
# of the failed ones; ctest --output-on-failure shows it. One test is run by
# the executable itself:
#   build/tests/<folder>/zk_<name>_tests --gtest_filter='Suite.Test'
# GUI tests get a QApplication (offscreen), the others a QCoreApplication;
# the test entry point sets the time zone and locale the tests expect.
# Each entry carries the label <name>, so that one executable can be chosen
# with ctest -L.
# Fixtures are read from the folder "data" beside the test sources (ZK_TEST_DATA).
# The paths a test is compiled with are relative to the folder it runs in (its
# build folder, where CTest starts it and where the test entry point moves to),
# so objects hold no checkout's absolute path and ccache hits across checkouts.
function(zk_add_tests name)
  cmake_parse_arguments(ARG "GUI" "SHARDS" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_executable(zk_${name}_tests ${ARG_SOURCES})
  zk_apply_common_options(zk_${name}_tests)
  zk_compile_as_test_code(zk_${name}_tests)
  zk_use_precompiled_headers(zk_${name}_tests zk_test_pch)
  if(NOT ZK_PRECOMPILED_HEADERS)
    # Without them every test file sees the tests' printer of QString first.
    target_compile_options(zk_${name}_tests PRIVATE -include tests/support/QStringPrinting.h)
  endif()
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(zk_${name}_tests PRIVATE zk_${dep})
  endforeach()
  target_link_libraries(zk_${name}_tests PRIVATE ${ARG_LIBS} $<IF:$<BOOL:${ARG_GUI}>,zk_testmain_gui,zk_testmain> GTest::gtest GTest::gmock)
  zk_relative_to_run_folder(source ${CMAKE_SOURCE_DIR})
  zk_relative_to_run_folder(data ${CMAKE_CURRENT_SOURCE_DIR}/data)
  zk_relative_to_run_folder(screenshots ${CMAKE_BINARY_DIR}/screenshots)
  zk_relative_to_run_folder(published_xsd ${ZK_PUBLISHED_XSD})
  target_compile_definitions(zk_${name}_tests PRIVATE
    ZK_SOURCE_DIR="${source}" ZK_TEST_DATA="${data}" ZK_SCREENSHOT_DIR="${screenshots}"
    ZK_PUBLISHED_XSD="${published_xsd}")
  set_property(GLOBAL APPEND PROPERTY ZK_UNITY_TARGETS zk_${name}_tests)
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND zk_${name}_tests)
    set_tests_properties(${name} PROPERTIES LABELS ${name})
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(entry ${name}.shard${number}of${ARG_SHARDS})
      add_test(NAME ${entry} COMMAND zk_${name}_tests)
      set_tests_properties(${entry} PROPERTIES LABELS ${name}
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endif()
endfunction()

# zk_add_bench(<name> SOURCES <files...> [DEPENDS <subsystems...>])
function(zk_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  zk_apply_common_options(bench_${name})
  zk_use_precompiled_headers(bench_${name} zk_pch)
  set_property(GLOBAL APPEND PROPERTY ZK_BENCH_TARGETS bench_${name})
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(bench_${name} PRIVATE zk_${dep})
  endforeach()
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS})
endfunction()

# Unity builds: most of a file's compile time goes into the Qt, GoogleTest and
# project headers it includes, so the sources of each library and test
# executable are compiled in groups of ZK_UNITY_BATCH files, each group one
# file that includes its members by their path under the checkout (no absolute
# path, so ccache still hits across checkouts). A group holds files of one
# folder only, so the names a file keeps to itself (its anonymous namespace,
# its using-directives) must differ from those of the other files of its
# folder. A file that includes its own moc output is compiled alone, and so
# is a file named in the global property ZK_COMPILED_ALONE (by its path).
# Configure with -DZK_UNITY_BUILD=OFF to compile file by file.
# zk_make_unity_sources() runs once, after every target has its sources.
option(ZK_UNITY_BUILD "Compile each target's sources in groups" ON)
set(ZK_UNITY_BATCH 8 CACHE STRING "Source files in one unity group")

# zk_write_unity_group(<target> <number> <includes>): one group's file, written
# only when its text changes, compiled into <target>.
function(zk_write_unity_group target number content)
  set(unity ${CMAKE_BINARY_DIR}/unity/${target}_${number}.cpp)
  file(CONFIGURE OUTPUT ${unity} CONTENT "// Compiles a group of ${target}'s sources as one.\n${content}" @ONLY)
  target_sources(${target} PRIVATE ${unity})
endfunction()

function(zk_make_unity_sources)
  if(NOT ZK_UNITY_BUILD)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY ZK_UNITY_TARGETS)
  get_property(alone GLOBAL PROPERTY ZK_COMPILED_ALONE)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(members "")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inside)
      if(NOT inside OR NOT EXISTS "${path}" OR path IN_LIST alone)
        continue()
      endif()
      file(STRINGS "${path}" own_moc REGEX "^#include \".*\\.moc\"")
      if(own_moc)
        continue()
      endif()
      list(APPEND members "${path}")
    endforeach()
    list(LENGTH members count)
    if(count LESS 2)
      continue()
    endif()
    # Groups never mix folders: files shared from another folder's tests
    # (fakes, fixtures) may use names of another namespace.
    set(folders "")
    foreach(path IN LISTS members)
      cmake_path(GET path PARENT_PATH parent)
      list(APPEND folders "${parent}")
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(group 0)
    foreach(parent IN LISTS folders)
      set(index 0)
      set(content "")
      set(pending "")
      foreach(path IN LISTS members)
        cmake_path(GET path PARENT_PATH own)
        if(NOT own STREQUAL parent)
          continue()
        endif()
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} "${path}")
        string(APPEND content "#include \"${relative}\"\n")
        list(APPEND pending "${path}")
        math(EXPR index "${index} + 1")
        if(index EQUAL ZK_UNITY_BATCH)
          zk_write_unity_group(${target} ${group} "${content}")
          math(EXPR group "${group} + 1")
          set(index 0)
          set(content "")
          set(pending "")
        endif()
      endforeach()
      if(pending)
        zk_write_unity_group(${target} ${group} "${content}")
        math(EXPR group "${group} + 1")
      endif()
    endforeach()
    set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
endfunction()

# Qt's meta-object compiler runs only for targets that have something for
# it: a source, or the header of the same name beside it, with Q_OBJECT,
# Q_GADGET or Q_NAMESPACE, or a source that includes its own moc output.
# Elsewhere AUTOMOC would still scan every file and compile an empty file.
# zk_limit_automoc() runs once, after every target has its sources.
function(zk_limit_automoc)
  get_property(libraries_and_tests GLOBAL PROPERTY ZK_UNITY_TARGETS)
  get_property(benchmarks GLOBAL PROPERTY ZK_BENCH_TARGETS)
  foreach(target IN LISTS libraries_and_tests benchmarks)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(needed FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(REPLACE_EXTENSION path LAST_ONLY .h OUTPUT_VARIABLE header)
      foreach(file IN ITEMS "${path}" "${header}")
        if(EXISTS "${file}")
          file(STRINGS "${file}" found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|^#include \".*\\.moc\"")
          if(found)
            set(needed TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

# Every header of the project compiles on its own: for each one a file that
# includes nothing else is compiled, with the flags and include paths of the
# libraries but without the libraries' precompiled headers and the unity
# groups, which would hide an include a header forgets. Part of the default
# build, so the test command fails on such a header. Compiled without
# optimisation or debug information: only whether it compiles matters.
# Most of that time goes into the Qt, standard and GoogleTest headers. Where
# clang and clang-scan-deps are there (ZK_HEADER_CHECK_CLANG), the check is
# compiled with clang, each file with the largest of a set of precompiled
# system headers that the header under check includes by itself anyway
# (chosen by cmake/PlanHeaderCheck.py), so the check stays exact: a header
# that forgets an include still fails. clang reads a precompiled header
# lazily, so a large one costs little. Both compilers read the same standard
# library, Qt and project headers. Without clang, or with
# -DZK_HEADER_CHECK_CLANG=OFF, every check file is compiled from its text by
# the build's compiler.
find_program(ZK_CLANG_CXX NAMES clang++ clang++-14)
find_program(ZK_CLANG_SCAN_DEPS NAMES clang-scan-deps clang-scan-deps-14)
if(ZK_CLANG_CXX AND ZK_CLANG_SCAN_DEPS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(zk_header_check_clang_default ON)
else()
  set(zk_header_check_clang_default OFF)
endif()
option(ZK_HEADER_CHECK_CLANG "Compile the header check with clang and precompiled system headers"
       ${zk_header_check_clang_default})

# The precompiled headers offered to the header check, from the largest to
# the smallest: each is named by the system headers it is compiled from,
# joined by ",", as they end the paths of the files a check includes.
set(ZK_HEADER_CHECK_OFFERS
  QtWidgets/qwidget.h,gtest/gtest.h
  QtCore/qstring.h,gtest/gtest.h
  QtWidgets/qwidget.h,QtCore/qdatetime.h
  QtWidgets/qwidget.h
  QtCore/qobject.h,QtCore/qvariant.h,QtCore/qdatetime.h
  QtCore/qobject.h,QtCore/qvariant.h
  QtCore/qstringlist.h,c++/12/map
  QtCore/qstring.h
  c++/12/string)

function(zk_add_header_check)
  set(folders ${ARGN})
  set(headers "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  list(SORT headers)
  set(checks "")
  foreach(header IN LISTS headers)
    set(check ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
    list(APPEND checks ${check})
  endforeach()
  add_library(zk_header_check OBJECT ${checks})
  zk_apply_common_options(zk_header_check)
  target_compile_options(zk_header_check PRIVATE -O0 -g0)
  set_target_properties(zk_header_check PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_link_libraries(zk_header_check PRIVATE Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest GTest::gmock)
  if(ZK_HEADER_CHECK_CLANG)
    if(NOT ZK_CLANG_CXX OR NOT ZK_CLANG_SCAN_DEPS)
      message(FATAL_ERROR "ZK_HEADER_CHECK_CLANG needs clang++ and clang-scan-deps")
    endif()
    include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HeaderCheckPch.cmake)
    set(compiler --compiler ${CMAKE_CXX_COMPILER} ${ZK_CLANG_CXX})
    # Each precompiled header is compiled with the check's own flags, so that
    # it is valid for it, and made again when a file it was made from changes.
    zk_header_check_pch_watch(${CMAKE_BINARY_DIR}/header_check_pch)
    set(offers "")
    set(compiled "")
    set(index 0)
    foreach(offer IN LISTS ZK_HEADER_CHECK_OFFERS)
      string(REPLACE "," ";" names "${offer}")
      set(text "")
      foreach(name IN LISTS names)
        string(REGEX REPLACE "^c\\+\\+/[0-9]+/" "" name "${name}")
        string(APPEND text "#include <${name}>\n")
      endforeach()
      set(host zk_header_check_pch_${index})
      set(source ${CMAKE_BINARY_DIR}/header_check_pch/${index}.cpp)
      set(precompiled ${CMAKE_BINARY_DIR}/header_check_pch/${index}.pch)
      file(CONFIGURE OUTPUT ${source} CONTENT "${text}")
      add_library(${host} OBJECT ${source})
      zk_apply_common_options(${host})
      target_compile_options(${host} PRIVATE -O0 -g0)
      set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
      target_link_libraries(${host} PRIVATE Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest GTest::gmock)
      zk_header_check_pch(${host} ${source} ${precompiled} ${compiler})
      list(APPEND offers --offer "${offer}=${precompiled}")
      list(APPEND compiled ${precompiled})
      math(EXPR index "${index} + 1")
    endforeach()
    # The plan: which precompiled header each check file is compiled with.
    set(choices "")
    foreach(check IN LISTS checks)
      string(REGEX REPLACE "\\.cpp$" ".precompiled" choice "${check}")
      list(APPEND choices ${choice})
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/header_check/plan.stamp)
    add_custom_command(OUTPUT ${stamp}
      BYPRODUCTS ${choices}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/PlanHeaderCheck.py
              --database ${CMAKE_BINARY_DIR}/compile_commands.json --checks ${CMAKE_BINARY_DIR}/header_check
              --scanner ${ZK_CLANG_SCAN_DEPS} --compiler ${ZK_CLANG_CXX} --stamp ${stamp}
              --depfile ${CMAKE_BINARY_DIR}/header_check/plan.d ${offers}
      DEPENDS ${CMAKE_SOURCE_DIR}/cmake/PlanHeaderCheck.py ${CMAKE_BINARY_DIR}/compile_commands.json ${checks}
      DEPFILE ${CMAKE_BINARY_DIR}/header_check/plan.d
      COMMENT "Choosing the header check's precompiled headers"
      VERBATIM)
    target_sources(zk_header_check PRIVATE ${stamp})
    # Without ccache: a precompiled header of clang records the times and
    # paths of the files it was made from, so a check cached by one build
    # would never be found by another; within one build folder the build
    # itself compiles again only the checks whose files changed.
    set(launcher bash ${CMAKE_SOURCE_DIR}/cmake/CheckHeaderAlone.sh ${compiler} --)
    set_target_properties(zk_header_check PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
    # Each check waits for the compiled headers and its choice (a target
    # dependency would not hold its files back) and is redone when they change.
    foreach(check choice IN ZIP_LISTS checks choices)
      set_source_files_properties(${check} PROPERTIES OBJECT_DEPENDS "${compiled};${choice}")
    endforeach()
  endif()
  # The headers of the tests and benchmarks use the folders and files their
  # programs are compiled with.
  set(paths "")
  foreach(path ZK_SOURCE_DIR ZK_TEST_DATA ZK_SCREENSHOT_DIR ZK_PUBLISHED_XSD ZK_TALVERO_FOLDER ZK_TALVERO_LIBRARY
               ZK_TALVERO_STUB ZK_TALVERO_STUB_INCOMPLETE ZK_BACKUP_SERVICE ZK_PROGRAM_FILE ZK_PROGRAM_FOLDER)
    list(APPEND paths ${path}=".")
  endforeach()
  set(programs ${checks})
  list(FILTER programs INCLUDE REGEX "/header_check/(tests|bench)/")
  set_source_files_properties(${programs} PROPERTIES COMPILE_DEFINITIONS "${paths}")
endfunction()
