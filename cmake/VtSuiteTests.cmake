cmake_minimum_required(VERSION 3.25)
# Run after a test executable is built (cmake -P):
#   -D TEST_EXECUTABLE=<exe> -D CTEST_FILE=<file> [-D ISOLATE=<suite>,<suite>...] [-D TIMEOUT=<s>] [-D COST=<n>]
#   [-D WHOLE_SEED=<n> -D WHOLE_ARTIFACTS=<folder>]
# Writes one ctest test per GoogleTest suite (the suite's cases in one process, in their
# order) into CTEST_FILE. Starting the Qt test executable costs more than most of its
# cases, so a process per case would spend most of the test run starting processes.
# The suites named in ISOLATE get one test (and process) per case: their cases rely on
# a process of their own.
# With WHOLE_SEED, one more test (<exe>.WholeShuffled, label "whole") runs every case in
# one process in the order of that seed, as a developer runs the executable: a case that
# leaves state behind for a later one fails there. It writes its files into
# WHOLE_ARTIFACTS, since it runs beside the suites of the same executable, and its
# temporary folder (TMPDIR) there is longer than 100 characters, where a socket's name
# no longer fits a socket's address.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE _out
  RESULT_VARIABLE _rc
  TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${_rc}):\n${_out}")
endif()

string(REPLACE "[" "<" _out "${_out}")
string(REPLACE "]" ">" _out "${_out}")
string(REPLACE ";" "," _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
string(REPLACE "," ";" _isolate "${ISOLATE}")
set(_content "")
set(_timeout "")
if(TIMEOUT)
  set(_timeout " TIMEOUT ${TIMEOUT}")
endif()
# A long test starts first (ctest -j runs the highest cost first while it has no times).
if(COST)
  string(APPEND _timeout " COST ${COST}")
endif()
set(_suite "")
set(_names "")
macro(_flush)
  if(_suite)
    string(REGEX REPLACE "\\.$" "" _name "${_suite}")
    if(_name IN_LIST _isolate)
      foreach(_case ${_cases})
        string(APPEND _content
          "add_test([==[${_name}.${_case}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${_name}.${_case}]==])\n"
          "set_tests_properties([==[${_name}.${_case}]==] PROPERTIES ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8]==]${_timeout})\n")
      endforeach()
    else()
      string(APPEND _content
        "add_test([==[${_name}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${_name}.*]==])\n"
        "set_tests_properties([==[${_name}]==] PROPERTIES ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8]==]${_timeout})\n")
    endif()
  endif()
endmacro()
foreach(_line ${_lines})
  string(REGEX REPLACE "#.*" "" _line "${_line}")
  if(_line MATCHES "^  ([^ ]+)")
    list(APPEND _cases "${CMAKE_MATCH_1}")
  elseif(_line MATCHES "^([^ ]+\\.)")
    set(_next "${CMAKE_MATCH_1}")
    _flush()
    set(_suite "${_next}")
    set(_cases "")
  endif()
endforeach()
_flush()
if(WHOLE_SEED)
  get_filename_component(_exe "${TEST_EXECUTABLE}" NAME)
  set(_whole_cost "")
  if(NOT COST)
    # The longest test of its executable: started early, it does not end the run alone.
    set(_whole_cost " COST 50")
  endif()
  set(_tmp "${WHOLE_ARTIFACTS}/${_exe}/a-temporary-folder-whose-path-is-longer-than-a-hundred-characters")
  string(LENGTH "${_tmp}" _length)
  while(_length LESS_EQUAL 100)
    string(APPEND _tmp "-x")
    string(LENGTH "${_tmp}" _length)
  endwhile()
  file(MAKE_DIRECTORY "${_tmp}")
  string(APPEND _content
    "add_test([==[${_exe}.WholeShuffled]==] \"${TEST_EXECUTABLE}\" --gtest_shuffle --gtest_random_seed=${WHOLE_SEED})\n"
    "set_tests_properties([==[${_exe}.WholeShuffled]==] PROPERTIES LABELS whole ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;VT_TEST_ARTIFACTS=${WHOLE_ARTIFACTS}/${_exe};TMPDIR=${_tmp}]==]${_timeout}${_whole_cost})\n")
endif()
file(WRITE "${CTEST_FILE}" "${_content}")
