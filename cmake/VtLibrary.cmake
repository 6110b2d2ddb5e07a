# Precompiled headers: the Qt headers nearly every file includes (and for widget targets
# the widget basics, for tests GoogleTest), compiled once per target instead of once per
# file.
option(VT_PRECOMPILE_QT "Precompile the common Qt headers of widget libraries and tests, and GoogleTest for tests" ON)
# vt_precompile(<target> [WIDGETS] [TEST])
function(vt_precompile target)
  cmake_parse_arguments(VT "WIDGETS;TEST" "" "" ${ARGN})
  if(NOT VT_PRECOMPILE_QT)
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
# library; includes are written from the source root ("platform/framework/CArchive.h").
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
endfunction()

# vt_test(NAME <exe> [GUI] DEPS <targets...>)
# One test executable from the .cpp files of the calling folder and its subfolders.
# GUI tests get a QApplication (offscreen), the others a QCoreApplication.
function(vt_test)
  cmake_parse_arguments(VT "GUI" "NAME" "DEPS" ${ARGN})
  # A subfolder with a CMakeLists.txt of its own is another test executable.
  vt_own_files(_src "*.cpp")
  add_executable(${VT_NAME} ${_src})
  if(VT_GUI)
    target_link_libraries(${VT_NAME} PRIVATE vt_testmain_gui)
  else()
    target_link_libraries(${VT_NAME} PRIVATE vt_testmain_core)
  endif()
  target_link_libraries(${VT_NAME} PRIVATE ${VT_DEPS} GTest::gtest GTest::gmock)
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
  gtest_discover_tests(${VT_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# vt_benchmark(NAME <exe> SOURCES <files...> DEPS <targets...>)
function(vt_benchmark)
  cmake_parse_arguments(VT "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${VT_NAME} ${VT_SOURCES})
  target_link_libraries(${VT_NAME} PRIVATE ${VT_DEPS} benchmark::benchmark benchmark::benchmark_main)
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
