# Lists the test suites of a GoogleTest program, one a line, into a file that
# the program's CTest include file reads (see corvane_add_test). Run after each
# link of the program:
#   cmake -D PROGRAM=<program> -D OUTPUT=<file> -P gtest-suites.cmake
# The listing starts no window: it needs no display.
execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
  TIMEOUT 120)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}${listing}")
endif()

# A suite's line starts in the first column and ends with '.', perhaps followed
# by a comment ("  # TypeParam = ..."); its tests' lines are indented. Suites
# without a test that runs (all of them disabled) are left out.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND line MATCHES "^  ([^ #]+)" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
    list(APPEND suites "${suite}")
    set(suite "")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
list(JOIN suites "\n" text)
file(WRITE "${OUTPUT}.new" "${text}\n")
# Unchanged contents keep the file's time, so CTest sees no change.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
