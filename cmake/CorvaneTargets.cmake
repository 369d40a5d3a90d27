# Helpers through which every folder lists its files.
#
# A folder's CMakeLists.txt under src/ only names its files:
#   corvane_core_sources(SCReal.cpp SCReal.h)   # toolkit-free code
#   corvane_app_sources(wxConfigEx.cpp ...)     # code on wxWidgets
# A folder under tests/ names its test programs:
#   corvane_add_test(expr_base_tests LIBS corvane_core SOURCES SCListTest.cpp ...)
#   corvane_add_test(app_frame_tests DISPLAY LIBS corvane_app SOURCES ...)
# Folders never add subdirectories themselves: src/ and tests/ pick up every
# folder below them that holds a CMakeLists.txt.

function(corvane_core_sources)
  foreach(f IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY CORVANE_CORE_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
  endforeach()
endfunction()

function(corvane_app_sources)
  foreach(f IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY CORVANE_APP_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
  endforeach()
endfunction()

# Adds every folder below `root` that has a CMakeLists.txt, in sorted order.
function(corvane_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(d "${l}" DIRECTORY)
    add_subdirectory("${root}/${d}")
  endforeach()
endfunction()

# corvane_add_test(name [DISPLAY] [EACH_TEST] [LIBS lib...] SOURCES file...)
# Every test suite of the program becomes a CTest entry of its own, named
# "<name>:<suite>", that runs the suite's tests in one process: CTest spreads
# the suites over the cores, and a suite pays for starting the program, the
# toolkit and a display once rather than once per test. With EACH_TEST every
# test is an entry of its own instead ("<suite>.<test>"), for tests that each
# take seconds. With DISPLAY each entry runs on a display of its own
# (cmake/own-display.sh: a fresh Xvfb through xvfb-run), for tests that drive
# windows with simulated clicks and keys; the tests of one suite take turns on
# it.
function(corvane_add_test name)
  cmake_parse_arguments(T "DISPLAY;EACH_TEST" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # A test includes the headers of its own folder through the side it is on
  # ("doc/DocTestFixture.h" is tests/app/doc/DocTestFixture.h), and the shared
  # ones through tests/ ("support/...").
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/tests/core"
                             "${PROJECT_SOURCE_DIR}/tests/app")
  if("corvane_app" IN_LIST T_LIBS OR "corvane_fuzz_harnesses" IN_LIST T_LIBS)
    corvane_precompile(${name} test_app)
  else()
    corvane_precompile(${name} test_core)
  endif()
  corvane_unity(${name})
  if(CORVANE_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo,Release>:${CORVANE_TEST_OPTIMIZE}>")
  endif()
  set(launcher "")
  if(T_DISPLAY)
    set(launcher "${PROJECT_SOURCE_DIR}/cmake/own-display.sh")
  endif()
  # GDK_GL=disable: the toolkit draws without OpenGL, and a test process that
  # starts it need not load and probe the system's GL driver first.
  set(environment "CORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "GDK_GL=disable")
  # Leaks that belong to the toolkit's system libraries are not ours.
  set(lsan "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  if(T_EACH_TEST)
    if(launcher)
      # The test discovery runs each entry through this launcher. CMake 3.29
      # and later take it as the test launcher; before, as the emulator.
      if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
        set_property(TARGET ${name} PROPERTY TEST_LAUNCHER "${launcher}")
      else()
        set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR "${launcher}")
      endif()
    endif()
    # One variable only: a list does not pass through the discovery intact.
    set(test_props ENVIRONMENT "CORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(CORVANE_SANITIZE)
      list(APPEND test_props ENVIRONMENT_MODIFICATION "${lsan}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES ${test_props})
    return()
  endif()

  # The suites are listed after each link (cmake/gtest-suites.cmake); CTest
  # reads the list through the include file at every run.
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.txt")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${name}>" "-DOUTPUT=${suites}"
            -P "${PROJECT_SOURCE_DIR}/cmake/gtest-suites.cmake"
    VERBATIM)
  set(command "")
  if(launcher)
    set(command "[==[${launcher}]==] ")
  endif()
  string(APPEND command "[==[$<TARGET_FILE:${name}>]==] \"--gtest_filter=\${suite}.*\"")
  set(props "ENVIRONMENT [==[${environment}]==]")
  if(CORVANE_SANITIZE)
    string(APPEND props " ENVIRONMENT_MODIFICATION [==[${lsan}]==]")
  endif()
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  file(GENERATE OUTPUT "${include}" CONTENT
"if(EXISTS [==[${suites}]==])
  file(STRINGS [==[${suites}]==] suites)
  foreach(suite IN LISTS suites)
    add_test(\"${name}:\${suite}\" ${command})
    set_tests_properties(\"${name}:\${suite}\" PROPERTIES WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] ${props})
  endforeach()
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

# A folder under bench/ names the files it adds to the one benchmark program.
function(corvane_bench_sources)
  foreach(f IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY CORVANE_BENCH_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
  endforeach()
endfunction()

# corvane_core_generated_sources(<target> file...): sources that a folder
# generates in its build directory (absolute paths, e.g. a parser made by
# bison). They join the core library, which waits for <target> to make them.
function(corvane_core_generated_sources target)
  add_custom_target(${target} DEPENDS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CORVANE_CORE_SOURCES ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CORVANE_CORE_DEPENDS ${target})
endfunction()
