# Writes the test functions of a Qt Test program, as it lists them
# (PROGRAM -functions), into OUT as `set(functions ...)`: the tests of a
# program registered SPLIT (kavri_split_test in tests/CMakeLists.txt).
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{KAVRI_TEST_ENGINE} sqlite)
# Listed by a sanitized build too, whose leaks at the exit are the tests' to report.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${PROGRAM} -functions RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${status}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)\n" functions "${listed}")
list(TRANSFORM functions REPLACE "\\(\\)\n$" "")
if(NOT functions)
  message(FATAL_ERROR "${PROGRAM} -functions listed no test function: ${listed}")
endif()
file(WRITE ${OUT} "set(functions ${functions})\n")
