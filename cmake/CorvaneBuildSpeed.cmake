# What keeps a cold build short on a small machine: a fast linker, debug
# information sized to the build's use, and precompiled headers of the
# library headers that nearly every file includes. None of it changes the
# code that is built.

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

# Debug information: "full" (-g) for developers; CI (CI set in the
# environment at the first configure) takes "lines" (-g1: line tables for
# backtraces and sanitizer reports, no variables), which compiles and links
# faster and keeps the build folder small.
set(corvane_debug_info_default full)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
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
      target_include_directories(${carrier} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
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
