# What keeps a cold build short on a small machine: a fast linker, debug
# information sized to the build's use, precompiled headers of the library
# headers that nearly every file includes, unity builds and a lower
# optimisation level for the test programs. None of it changes what the
# program does.

# Cheap builds by default: the README's test command, CI and a newcomer's
# first build take the settings that cost least to build from scratch (line
# tables, unity groups, test programs at -O1). CORVANE_DEVELOPER=ON is the
# developer's build instead: full debug information, one object per file so
# that an edit rebuilds one file, test programs at the build type's level.
# Each setting below stays a cache entry of its own and can be set alone.
option(CORVANE_DEVELOPER "A developer's build: full debug information, no unity groups, optimised tests" OFF)
set(corvane_cheap ON)
if(CORVANE_DEVELOPER)
  set(corvane_cheap OFF)
endif()

# The linker: mold, else lld, when installed and the compiler can drive it;
# otherwise the compiler's default. Linking every test program against the
# libraries with their debug information is most of a link-bound build.
option(CORVANE_FAST_LINKER "Link with mold or lld when installed" ON)
if(CORVANE_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(ld mold lld)
    check_linker_flag(CXX "-fuse-ld=${ld}" CORVANE_LINKER_${ld})
    if(CORVANE_LINKER_${ld})
      add_link_options("-fuse-ld=${ld}")
      message(STATUS "Linking with ${ld}")
      break()
    endif()
  endforeach()
endif()

# Debug information: "full" (-g) for developers; other builds take "lines"
# (-g1: line tables for backtraces and sanitizer reports, no variables), which
# compiles and links faster and keeps the build folder small.
set(corvane_debug_info_default full)
if(corvane_cheap)
  set(corvane_debug_info_default lines)
endif()
set(CORVANE_DEBUG_INFO "${corvane_debug_info_default}" CACHE STRING
    "Debug information of builds that have it: full (-g) or lines (-g1)")
set_property(CACHE CORVANE_DEBUG_INFO PROPERTY STRINGS full lines)
if(CORVANE_DEBUG_INFO STREQUAL "lines")
  # Comes after the build type's -g, so it wins; builds without -g stay so.
  add_compile_options("$<$<CONFIG:Debug,RelWithDebInfo>:-g1>")
elseif(NOT CORVANE_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "CORVANE_DEBUG_INFO must be full or lines, not '${CORVANE_DEBUG_INFO}'")
endif()

# Precompiled headers: the standard library, wxWidgets and GoogleTest headers,
# parsed once per kind of target instead of once per file. Only library
# headers go in, so that a change to one of our headers rebuilds no more than
# before. The test programs share one header per kind (REUSE_FROM a carrier
# target with the same flags) rather than compiling one each.
# Off by default: our own headers, not the libraries', are most of a file's
# parsing, and loading the large precompiled files (70 to 270 MB with wx and
# GoogleTest) cost the wx and test files more than it saved them.
option(CORVANE_PCH "Precompile the library headers" OFF)

set(CORVANE_PCH_STD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
  <set> <stdexcept> <string> <unordered_map> <utility> <vector>)
set(CORVANE_PCH_WX
  <wx/wx.h> <wx/cmdproc.h> <wx/docview.h> <wx/filename.h> <wx/image.h> <wx/xrc/xmlres.h>)
set(CORVANE_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(CORVANE_PCH_BENCHMARK <benchmark/benchmark.h>)

# corvane_precompile(<target> <kind>): kind is core (standard library), app
# (and wxWidgets), test_core / test_app (and GoogleTest, shared between the
# test programs of that kind) or bench_core / bench_app (and Google Benchmark).
function(corvane_precompile target kind)
  if(NOT CORVANE_PCH)
    return()
  endif()
  if(kind STREQUAL "core")
    target_precompile_headers(${target} PRIVATE ${CORVANE_PCH_STD})
  elseif(kind STREQUAL "app")
    target_precompile_headers(${target} PRIVATE ${CORVANE_PCH_STD} ${CORVANE_PCH_WX})
  elseif(kind STREQUAL "bench_core")
    target_precompile_headers(${target} PRIVATE ${CORVANE_PCH_STD} ${CORVANE_PCH_BENCHMARK})
  elseif(kind STREQUAL "bench_app")
    target_precompile_headers(${target} PRIVATE ${CORVANE_PCH_STD} ${CORVANE_PCH_WX} ${CORVANE_PCH_BENCHMARK})
  elseif(kind STREQUAL "test_core" OR kind STREQUAL "test_app")
    set(carrier corvane_pch_${kind})
    if(NOT TARGET ${carrier})
      # A library of one empty file that only builds the shared header; it
      # takes the same usage requirements as the test programs of its kind.
      set(stub "${PROJECT_BINARY_DIR}/${carrier}.cpp")
      if(NOT EXISTS "${stub}")
        file(WRITE "${stub}" "// Builds the precompiled header that the test programs share.\n")
      endif()
      add_library(${carrier} OBJECT "${stub}")
      if(kind STREQUAL "test_app")
        target_link_libraries(${carrier} PRIVATE corvane_app)
        target_precompile_headers(${carrier} PRIVATE ${CORVANE_PCH_STD} ${CORVANE_PCH_WX} ${CORVANE_PCH_GTEST})
      else()
        target_link_libraries(${carrier} PRIVATE corvane_core)
        target_precompile_headers(${carrier} PRIVATE ${CORVANE_PCH_STD} ${CORVANE_PCH_GTEST})
      endif()
      target_link_libraries(${carrier} PRIVATE GTest::gtest GTest::gmock)
      target_include_directories(${carrier} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/tests/core"
                                 "${PROJECT_SOURCE_DIR}/tests/app")
    endif()
    target_precompile_headers(${target} REUSE_FROM ${carrier})
  else()
    message(FATAL_ERROR "corvane_precompile: unknown kind '${kind}'")
  endif()
endfunction()

# ccache caches compilations that use a precompiled header only when told that
# the header's defines and time stamps may be trusted.
if(CORVANE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  find_program(CORVANE_ENV_PROGRAM env REQUIRED)
  set(corvane_ccache_sloppiness
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CORVANE_ENV_PROGRAM}" "${corvane_ccache_sloppiness}" "${CCACHE_PROGRAM}")
endif()

# Unity builds: the files of the libraries, the test programs, the benchmarks
# and the fuzz harnesses compiled in groups of up to
# CORVANE_UNITY_BATCH, each group as one file, so that the headers they share
# are parsed once per group (most of a file's compile time here). A group of
# 32 of the application layer's files compiles in half the CPU time of four
# groups of 8 (the toolkit's headers are parsed once instead of four times);
# the largest groups take up to 1.3 GB of memory each.
# cmake/unity-groups.py forms the groups: files share one only when none of
# them declares for itself a name that another spells, or that a project
# header of another declares, and none leaves a macro or using-directive
# behind; other files compile alone. The groups are formed at configure time,
# and every grouped file is a configure dependency, so an edit forms them
# afresh (a header's edit does not; reconfigure after adding names to one).
# On by default; developers (CORVANE_DEVELOPER) keep one object per file, so
# that an edit rebuilds one file.
option(CORVANE_UNITY "Compile the libraries, test programs, benchmarks and fuzz harnesses in safe unity groups"
       ${corvane_cheap})
set(CORVANE_UNITY_BATCH 32 CACHE STRING "Most files in one unity group")
if(CORVANE_UNITY)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "Unity builds off: they need python3 to form safe groups")
    set(CORVANE_UNITY OFF)
  else()
    # The grouping runs once per target. A version manager's python3 is a
    # shell script that looks for the interpreter at every call (seconds
    # each on a loaded machine): the interpreter it picks is run directly.
    set(CORVANE_UNITY_PYTHON "${Python3_EXECUTABLE}")
    execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import sys; print(sys.executable)"
                    OUTPUT_VARIABLE python_itself OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND IS_ABSOLUTE "${python_itself}" AND EXISTS "${python_itself}")
      set(CORVANE_UNITY_PYTHON "${python_itself}")
    endif()
  endif()
endif()

# corvane_unity(<target>): builds <target>'s files in safe unity groups (see
# above). Call it in the folder that creates the target. Group names carry the
# target's name, because a file that two targets share holds one group name.
function(corvane_unity target)
  if(NOT CORVANE_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(s IN LISTS sources)
    # Generated files do not exist yet at configure time: they compile alone.
    get_filename_component(abs "${s}" ABSOLUTE BASE_DIR "${dir}")
    if(s MATCHES "\\.(cpp|cc|cxx)$" AND EXISTS "${abs}")
      list(APPEND files "${abs}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(LENGTH files count)
  if(count LESS 2)
    return()
  endif()
  execute_process(
    COMMAND "${CORVANE_UNITY_PYTHON}" "${PROJECT_SOURCE_DIR}/cmake/unity-groups.py"
            --batch "${CORVANE_UNITY_BATCH}" --root "${PROJECT_SOURCE_DIR}/src/core"
            --root "${PROJECT_SOURCE_DIR}/src/app" --root "${PROJECT_SOURCE_DIR}/tests"
            --root "${PROJECT_SOURCE_DIR}/tests/core" --root "${PROJECT_SOURCE_DIR}/tests/app"
            --root "${PROJECT_SOURCE_DIR}/fuzz" ${files}
    OUTPUT_VARIABLE groups RESULT_VARIABLE status ERROR_VARIABLE error)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${files} "${PROJECT_SOURCE_DIR}/cmake/unity-groups.py")
  if(NOT status EQUAL 0)
    message(WARNING "${target}: no unity groups (cmake/unity-groups.py failed: ${error})")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${groups}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9]+) (.+)$")
      set_source_files_properties("${CMAKE_MATCH_2}" PROPERTIES UNITY_GROUP "${target}_${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes every file of a group for a header, and warns about each test
    # class derived from a fixture in an anonymous namespace.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The test programs' own files at a lower optimisation level except in a
# developer's build:
# they are glue around the libraries, which keep the build type's level, and
# compile markedly faster without the optimiser's passes. Empty: the build
# type's level.
set(corvane_test_optimize_default "")
if(corvane_cheap)
  set(corvane_test_optimize_default "-O1")
endif()
set(CORVANE_TEST_OPTIMIZE "${corvane_test_optimize_default}" CACHE STRING
    "Optimisation flag of the test programs' files in optimised builds (empty: the build type's)")
