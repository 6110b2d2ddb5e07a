# Precompiled headers: the Qt headers nearly every file includes (and for widget targets
# the widget basics, for tests GoogleTest), compiled once per target instead of once per
# file. A unity batch parses them once already: on by default only without the unity build.
set(_pch_default ON)
if(VT_UNITY)
  set(_pch_default OFF)
endif()
option(VT_PRECOMPILE_QT "Precompile the common Qt headers of widget libraries and tests, and GoogleTest for tests" ${_pch_default})

# vt_unity(<target>): the target's files in batches (see VT_UNITY).
function(vt_unity target)
  if(NOT VT_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VT_UNITY_BATCH_SIZE})
  # gcc warns of every class built on an anonymous-namespace type (a test fixture) once
  # its file is included into a batch rather than compiled as the main file.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# vt_precompile(<target> [WIDGETS] [TEST] [ALWAYS]); ALWAYS: also with VT_PRECOMPILE_QT off
# (a widget target that compiles file by file).
function(vt_precompile target)
  cmake_parse_arguments(VT "WIDGETS;TEST;ALWAYS" "" "" ${ARGN})
  if(NOT VT_PRECOMPILE_QT AND NOT VT_ALWAYS)
    return()
  endif()
  set(_headers <QString> <QList> <QByteArray> <QHash> <QStringList> <QDateTime> <QVector>
    <QFileInfo> <QDir>)
  if(VT_WIDGETS)
    list(APPEND _headers <QWidget> <QApplication> <QDialog> <QPainter> <QLabel> <QVBoxLayout>)
  endif()
  if(VT_TEST)
    list(APPEND _headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# vt_own_files(<var> <pattern>)
# The files of the calling folder and its subfolders that match the pattern, without
# the bench/ folders and without a subfolder that has a CMakeLists.txt of its own (another
# target). The subfolders are source groups in IDEs.
function(vt_own_files var pattern)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  list(FILTER _files EXCLUDE REGEX "/bench/")
  file(GLOB_RECURSE _own CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list ${_own})
    get_filename_component(_dir ${_list} DIRECTORY)
    string(LENGTH "${_dir}/" _len)
    foreach(_file ${_files})
      string(SUBSTRING "${_file}" 0 ${_len} _head)
      if(_head STREQUAL "${_dir}/")
        list(REMOVE_ITEM _files ${_file})
      endif()
    endforeach()
  endforeach()
  if(_files)
    source_group(TREE ${CMAKE_CURRENT_SOURCE_DIR} FILES ${_files})
  endif()
  set(${var} ${_files} PARENT_SCOPE)
endfunction()

# vt_library(NAME <target> DEPS <targets...>)
# Builds every .cpp of the calling folder and its feature subfolders into one static
# library; includes are written from the source root ("platform/framework/archive/CArchive.h").
function(vt_library)
  cmake_parse_arguments(VT "" "NAME" "DEPS" ${ARGN})
  vt_own_files(_src "*.cpp")
  vt_own_files(_hdr "*.h")
  add_library(${VT_NAME} STATIC ${_src} ${_hdr})
  target_include_directories(${VT_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${VT_NAME} PUBLIC ${VT_DEPS})
  # The Qt core headers alone are cheap to parse: only widget libraries gain.
  if("Qt6::Widgets" IN_LIST VT_DEPS)
    vt_precompile(${VT_NAME} WIDGETS)
  endif()
  vt_unity(${VT_NAME})
endfunction()

# vt_test(NAME <exe> [GUI] DEPS <targets...> [ISOLATE <suites...>])
# One test executable from the .cpp files of the calling folder and its subfolders.
# GUI tests get a QApplication (offscreen), the others a QCoreApplication. ctest runs the
# cases of a suite in one process, those of an ISOLATE suite each in its own.
function(vt_test)
  cmake_parse_arguments(VT "GUI" "NAME" "DEPS;ISOLATE" ${ARGN})
  # A subfolder with a CMakeLists.txt of its own is another test executable.
  vt_own_files(_src "*.cpp")
  add_executable(${VT_NAME} ${_src})
  if(VT_GUI)
    target_link_libraries(${VT_NAME} PRIVATE vt_testmain_gui)
  else()
    target_link_libraries(${VT_NAME} PRIVATE vt_testmain_core)
  endif()
  target_link_libraries(${VT_NAME} PRIVATE ${VT_DEPS} GTest::gtest GTest::gmock)
  vt_unity(${VT_NAME})
  # The code under test keeps the libraries' flags; the test code itself compiles quicker
  # unoptimised and with line tables only.
  target_compile_options(${VT_NAME} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0 -g1>)
  if(VT_GUI)
    vt_precompile(${VT_NAME} WIDGETS TEST)
  else()
    vt_precompile(${VT_NAME} TEST)
  endif()
  target_compile_definitions(${VT_NAME} PRIVATE
    VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vt_discover_tests(${VT_NAME} ISOLATE ${VT_ISOLATE})
endfunction()

# vt_discover_tests(<exe> [ISOLATE <suites...>] [TIMEOUT <seconds>] [COST <n>])
# One ctest test per GoogleTest suite of the executable, listed after each build of it
# (cmake/VtSuiteTests.cmake); the cases of a suite run in one process, except in the
# suites named, whose cases each need a process of their own. Unless VT_WHOLE_SEED is
# empty, one more test runs the whole executable shuffled with that seed.
set(VT_WHOLE_SEED 1 CACHE STRING "Seed of the shuffled run of each whole test executable; empty for none")
function(vt_discover_tests target)
  cmake_parse_arguments(VT "" "TIMEOUT;COST" "ISOLATE" ${ARGN})
  set(_base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  string(REPLACE ";" "," _isolate "${VT_ISOLATE}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
      ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D CTEST_FILE=${_base}_suites.cmake
      -D ISOLATE=${_isolate} -D TIMEOUT=${VT_TIMEOUT} -D COST=${VT_COST}
      -D WHOLE_SEED=${VT_WHOLE_SEED} -D WHOLE_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts/whole
      -P ${PROJECT_SOURCE_DIR}/cmake/VtSuiteTests.cmake
    BYPRODUCTS ${_base}_suites.cmake
    VERBATIM)
  file(WRITE ${_base}_include.cmake
    "if(EXISTS \"${_base}_suites.cmake\")\n"
    "  include(\"${_base}_suites.cmake\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_base}_include.cmake)
endfunction()

# vt_benchmark(NAME <exe> SOURCES <files...> DEPS <targets...> [WIDGETS])
# WIDGETS: the benchmarks build widgets and run under an offscreen QApplication.
function(vt_benchmark)
  cmake_parse_arguments(VT "WIDGETS" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  if(VT_WIDGETS)
    add_executable(${VT_NAME} ${VT_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/bench_main_gui.cpp)
    target_link_libraries(${VT_NAME} PRIVATE ${VT_DEPS} Qt6::Widgets benchmark::benchmark)
  else()
    add_executable(${VT_NAME} ${VT_SOURCES})
    target_link_libraries(${VT_NAME} PRIVATE ${VT_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endif()
  # Benchmarks answer message boxes as the tests do.
  target_link_libraries(${VT_NAME} PRIVATE vt_test_prompt)
endfunction()

# vt_generated_folder(TARGET <target> TOOL <exe> DIR <folder> WHAT <text>)
# Runs the build-machine tool with the folder as its argument whenever the tool was
# rebuilt; <target> is part of ALL.
function(vt_generated_folder)
  cmake_parse_arguments(VT "" "TARGET;TOOL;DIR;WHAT" "" ${ARGN})
  set(_stamp ${VT_DIR}/${VT_TARGET}.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${VT_TOOL} ${VT_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${VT_TOOL}
    COMMENT "Writing ${VT_WHAT} into ${VT_DIR}"
    VERBATIM)
  add_custom_target(${VT_TARGET} ALL DEPENDS ${_stamp})
endfunction()

# vt_program_start(<target>): the program's dynamic linker finds most symbols in the first
# libraries it searches. It searches the program's libraries in the order they are linked,
# and nearly every symbol of the program and of its libraries lies in C's, Qt's and C++'s
# own: Qt's and C++'s come first (linked whatever the program's objects need of them).
function(vt_program_start target)
  set(_first)
  foreach(_lib Qt6::Core Qt6::Gui Qt6::Widgets)
    list(APPEND _first "$<TARGET_LINKER_FILE:${_lib}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed" ${_first} -lstdc++
    "LINKER:--pop-state")
endfunction()
