# Shared build rules of every subsystem library, test executable and benchmark.

function(zk_apply_common_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -ffp-contract=off)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
endfunction()

# zk_add_subsystem(<name> SOURCES <files...> [DEPENDS <subsystems...>] [LIBS <targets...>])
# Builds the static library zk_<name>. DEPENDS names other subsystems (without zk_).
function(zk_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_library(zk_${name} STATIC ${ARG_SOURCES})
  zk_apply_common_options(zk_${name})
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(zk_${name} PUBLIC zk_${dep})
  endforeach()
  target_link_libraries(zk_${name} PUBLIC ${ARG_LIBS})
endfunction()

# zk_add_tests(<name> [GUI] SOURCES <files...> [DEPENDS <subsystems...>] [LIBS <targets...>])
# One GoogleTest executable zk_<name>_tests, registered test by test with CTest.
# GUI tests get a QApplication (offscreen), the others a QCoreApplication.
# Fixtures are read from the folder "data" beside the test sources (ZK_TEST_DATA).
function(zk_add_tests name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_executable(zk_${name}_tests ${ARG_SOURCES})
  zk_apply_common_options(zk_${name}_tests)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(zk_${name}_tests PRIVATE zk_${dep})
  endforeach()
  target_link_libraries(zk_${name}_tests PRIVATE ${ARG_LIBS} $<IF:$<BOOL:${ARG_GUI}>,zk_testmain_gui,zk_testmain> GTest::gtest GTest::gmock)
  target_compile_definitions(zk_${name}_tests PRIVATE
    ZK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZK_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  gtest_discover_tests(zk_${name}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TZ=Europe/Warsaw;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen")
endfunction()

# zk_add_bench(<name> SOURCES <files...> [DEPENDS <subsystems...>])
function(zk_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  zk_apply_common_options(bench_${name})
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(bench_${name} PRIVATE zk_${dep})
  endforeach()
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS})
endfunction()

include(GoogleTest)
