# kresto_add_test(NAME SOURCES a.cpp b.cpp [LIBS ...] [ENV VAR=VALUE ...] [RUNNER command...])
# One GoogleTest executable per folder; CTest runs each of its cases on its own, as
# NAME.suite.case, so that a slow or failing case is named. A RUNNER command is given the
# program and its arguments, to run it in the surroundings it needs (a display, a window
# manager); such a suite is registered whole, and its runner's exit status 77 marks it skipped.
if(KRESTO_TESTS)
  enable_testing()
  if(CMAKE_CROSSCOMPILING AND NOT TARGET GTest::gtest AND EXISTS /usr/src/googletest/CMakeLists.txt)
    # No GoogleTest is packaged for the cross target: it is built from the packaged sources.
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endif()

function(kresto_add_test name)
  if(NOT KRESTO_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;ENV;RUNNER" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE kresto_core kresto_test_support GTest::gtest GTest::gtest_main ${arg_LIBS})
  if(arg_RUNNER)
    # Listing the cases would need the runner's surroundings at discovery time too.
    add_test(NAME ${name} COMMAND ${arg_RUNNER} $<TARGET_FILE:${name}> --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
    if(arg_ENV)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENV}")
    endif()
    return()
  endif()
  # The cases are listed when CTest starts, in the environment of the tests, rather than by
  # running each test program at build time; a case that runs longer than TIMEOUT fails.
  gtest_discover_tests(${name}
    TEST_PREFIX ${name}.
    EXTRA_ARGS --gtest_brief=1
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT "${arg_ENV}")
endfunction()
