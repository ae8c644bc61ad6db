include(GoogleTest)

# Every test starts in a home in the build tree, never the user's; the test
# main of the programs on widgets gives each test a home of its own besides.
set(keelmark_test_home ${PROJECT_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${keelmark_test_home})
set(keelmark_test_environment
  HOME=${keelmark_test_home}
  XDG_CONFIG_HOME=${keelmark_test_home}/.config
  XDG_CACHE_HOME=${keelmark_test_home}/.cache
  XDG_DATA_HOME=${keelmark_test_home}/.local/share
  XDG_STATE_HOME=${keelmark_test_home}/.local/state)
# Emptied before the tests that share it, and checked afterwards that none wrote into it.
add_test(NAME test_home.emptied
  COMMAND ${CMAKE_COMMAND} -DHOME_FOLDER=${keelmark_test_home} -DMODE=clear -P ${CMAKE_CURRENT_LIST_DIR}/TestHome.cmake)
add_test(NAME test_home.untouched
  COMMAND ${CMAKE_COMMAND} -DHOME_FOLDER=${keelmark_test_home} -DMODE=check -P ${CMAKE_CURRENT_LIST_DIR}/TestHome.cmake)
set_tests_properties(test_home.emptied PROPERTIES FIXTURES_SETUP test_home LABELS unit)
set_tests_properties(test_home.untouched PROPERTIES FIXTURES_CLEANUP test_home LABELS unit)

# A run in which every test was skipped (GTEST_SKIP: no root, no python3, no
# such file system) and nothing failed: the summary ends with the skipped
# tests. CTest would count it passed; with this it says skipped. A failure, or
# a sanitizer's report after the summary, leaves it failed.
set(keelmark_all_skipped
  "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:(\n\\[  SKIPPED \\] [^\n]*)+\n*$")

# keelmark_gtest(<target> PREFIX <prefix> LABELS <label>...)
#
# Registers each test of a GoogleTest program with CTest as <prefix>.<suite>.<test>,
# listed when ctest runs, so that building never starts the (sanitized)
# program; and the whole program once more as <prefix>.whole, shuffled and
# repeated, labelled whole besides: a test that holds only in a process of its
# own, or only in one order, fails there.
function(keelmark_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "LABELS")
  gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}." DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30 TEST_LIST ${target}_TESTS)
  # The discovered tests exist only when ctest runs: their properties are set
  # by a file it reads after the list, since lists do not pass through
  # gtest_discover_tests' own PROPERTIES.
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${properties}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
    "    LABELS [==[${arg_LABELS}]==] ENVIRONMENT [==[${keelmark_test_environment}]==]\n"
    "    FIXTURES_REQUIRED test_home SKIP_REGULAR_EXPRESSION [==[${keelmark_all_skipped}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})

  add_test(NAME ${arg_PREFIX}.whole COMMAND ${target} --gtest_shuffle --gtest_repeat=2)
  set_tests_properties(${arg_PREFIX}.whole PROPERTIES
    LABELS "${arg_LABELS};whole" ENVIRONMENT "${keelmark_test_environment}" FIXTURES_REQUIRED test_home
    SKIP_REGULAR_EXPRESSION "${keelmark_all_skipped}")
endfunction()
