# GoogleTest: the system package natively; for the Windows builds it is compiled from the sources
# that Debian ships in /usr/src/googletest, with the cross compiler.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # googletest's own build already names its targets GTest::gtest, GTest::gtest_main, GTest::gmock.
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Windows test binaries run under Wine through CMAKE_CROSSCOMPILING_EMULATOR (see the toolchain
# files). Each Windows binary is one CTest test, because every Wine start costs a second or two;
# natively each GoogleTest case is its own CTest test.
function(zorvi_add_test name)
  # RUN_SERIAL: the tests measure the machine's load, so nothing else may run beside them.
  cmake_parse_arguments(ARG "RUN_SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  # Each test program is compiled as one source file and without debug information: most of what
  # a test file costs is GoogleTest's and the library's headers parsed again, and debug information
  # was a fifth of the rest; the code under test keeps its own. So each test file keeps its
  # helpers and tests in a namespace named after it (test_<file>, checked by
  # scripts/check-test-namespaces.sh): an anonymous namespace is one for all files of the program.
  target_compile_options(${name} PRIVATE -g0)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  zorvi_warnings(${name})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix LABELS "${ARG_LABELS}"
                         ENVIRONMENT "WINEPREFIX=${ZORVI_WINEPREFIX}" RUN_SERIAL ${ARG_RUN_SERIAL})
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS "${ARG_LABELS}" RUN_SERIAL ${ARG_RUN_SERIAL})
  endif()
endfunction()

set(ZORVI_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
if(CMAKE_CROSSCOMPILING)
  # One Wine prefix per build tree, made once before the first test that needs it.
  add_test(NAME wine_prefix_setup COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh --prepare)
  set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix
                       ENVIRONMENT "WINEPREFIX=${ZORVI_WINEPREFIX}")
endif()
