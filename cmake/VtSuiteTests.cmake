cmake_minimum_required(VERSION 3.25)
# Run after a test executable is built (cmake -P):
#   -D TEST_EXECUTABLE=<exe> -D CTEST_FILE=<file> [-D ISOLATE=<suite>,<suite>...] [-D TIMEOUT=<s>] [-D COST=<n>]
# Writes one ctest test per GoogleTest suite (the suite's cases in one process, in their
# order) into CTEST_FILE. Starting the Qt test executable costs more than most of its
# cases, so a process per case would spend most of the test run starting processes.
# The suites named in ISOLATE get one test (and process) per case: their cases rely on
# a process of their own.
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
file(WRITE "${CTEST_FILE}" "${_content}")
