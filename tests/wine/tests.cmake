# Wine-side test programs: the function that declares them, the support library, and their ctest entries.
#
#   pictrove_wine_test(NAME <name> SOURCES <files...> [LIBS <libs...>] [TIMEOUT <seconds>]
#                      [RUNNER_ARGS <options of tools/wine/run-wine-test...>]
#                      [INSTALLER] [LOGPIXELS <dpi>] [CASES <suites...>] [MONITORS <layouts...>])
#
# Builds <name>.exe, a console Win32 GoogleTest program (static runtime) linked with gtest,
# gtest_main, the support library of tests/wine/support (header "tests/wine/support/wine_support.h")
# and pictrove_win32, plus LIBS. Adds one ctest entry, <name>, that runs the whole program through
# tools/wine/run-wine-test: its own Xvfb display and its own fresh copy of a prefix template that
# is booted once per build directory (the fixture entry wine_prefix_template). Programs therefore
# run in parallel under ctest -j; the tests inside one program share a prefix and clean the
# registry themselves (wt::DeleteSettings). The test sees PICTROVE_EXE, the Windows path of the
# built Pictrove.exe. TIMEOUT bounds the run (default 300 s); ctest's own bound is 60 s longer, so
# the wrapper always gets to clean up first. RUNNER_ARGS go to the wrapper (e.g. --tmpfs-drive T:4m
# for a small drive of the program's own).
#
# INSTALLER: the test also sees PICTROVE_SETUP, the Windows path of the built setup (which it then
# depends on). LOGPIXELS: the prefix copy has that screen resolution (144 is 150 %) from its first
# process on. CASES: one ctest entry per named GoogleTest suite, <name>.<suite>, each in a fresh
# prefix of its own, for tests that must not see what another suite installed. MONITORS: one ctest
# entry per two-monitor layout of the wrapper (left, above), <name>.<layout>, run on those heads
# instead of the virtual desktop (the wrapper's --monitors); with CASES, <name>.<layout>.<suite>.
#
# Screenshots: PICTROVE_SHOT=/path/file.png in ctest's environment saves the virtual desktop at the
# end of each run; wt::TakeScreenshot("name") saves build/<dir>/wine-shots/name.png from a test.
#
# Each area declares its programs in tests/wine/<area>.cmake, included below.

# MinGW's default (win32) thread model has no std::mutex, on which GoogleTest's Notification is
# built; GoogleTest's port hook, the header gtest/internal/custom/gtest-port.h, supplies another.
target_include_directories(gtest BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/tests/wine/support/gtest_custom)

set(PICTROVE_WINE_RUNNER ${CMAKE_SOURCE_DIR}/tools/wine/run-wine-test)
set(PICTROVE_WINE_CACHE ${CMAKE_BINARY_DIR}/wine-cache)
set(PICTROVE_WINE_SHOTS ${CMAKE_BINARY_DIR}/wine-shots)

add_library(pictrove_wine_support STATIC
  tests/wine/support/wait.cpp
  tests/wine/support/process.cpp
  tests/wine/support/windows_of.cpp
  tests/wine/support/input.cpp
  tests/wine/support/registry.cpp
  tests/wine/support/harness_requests.cpp
  tests/wine/support/system_text.cpp
  tests/wine/support/screen.cpp
  tests/wine/support/monitors.cpp
  tests/wine/support/drive.cpp
  tests/wine/support/manifest.cpp
)
target_link_libraries(pictrove_wine_support PUBLIC gtest gdi32 user32 advapi32 kernel32)

# Boots the cached prefix template before any program needs it (the wrapper also guards it with a lock).
add_test(NAME wine_prefix_template
  COMMAND ${PICTROVE_WINE_RUNNER} --cache ${PICTROVE_WINE_CACHE} --prepare)
set_tests_properties(wine_prefix_template PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

function(pictrove_wine_test)
  cmake_parse_arguments(WT "INSTALLER" "NAME;TIMEOUT;LOGPIXELS" "SOURCES;LIBS;RUNNER_ARGS;CASES;MONITORS" ${ARGN})
  if(NOT WT_NAME OR NOT WT_SOURCES)
    message(FATAL_ERROR "pictrove_wine_test: NAME and SOURCES are required")
  endif()
  if(NOT WT_TIMEOUT)
    set(WT_TIMEOUT 300)
  endif()
  add_executable(${WT_NAME} ${WT_SOURCES})
  target_link_libraries(${WT_NAME} PRIVATE ${WT_LIBS} pictrove_wine_support pictrove_win32 gtest_main gtest)
  set_target_properties(${WT_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-tests)
  set(options ${WT_RUNNER_ARGS})
  if(WT_INSTALLER)
    if(NOT TARGET installer)
      message(WARNING "${WT_NAME} needs the setup, which cannot be made here (no makensis)")
      return()
    endif()
    add_dependencies(${WT_NAME} installer)
    list(APPEND options --setup ${PICTROVE_SETUP})
  endif()
  if(WT_LOGPIXELS)
    list(APPEND options --logpixels ${WT_LOGPIXELS})
  endif()
  set(suites "")
  if(WT_CASES)
    set(suites ${WT_CASES})
  endif()
  if(NOT suites)
    set(suites "*")  # the whole program in one entry
  endif()
  set(layouts "-")  # the virtual desktop
  if(WT_MONITORS)
    set(layouts ${WT_MONITORS})
  endif()
  math(EXPR outer "${WT_TIMEOUT} + 60")
  foreach(layout ${layouts})
    set(base ${WT_NAME})
    set(layout_options "")
    if(NOT layout STREQUAL "-")
      set(base ${WT_NAME}.${layout})
      set(layout_options --monitors ${layout})
    endif()
    foreach(suite ${suites})
      if(suite STREQUAL "*")
        set(entry ${base})
        set(filter "*")
      else()
        set(entry ${base}.${suite})
        set(filter "${suite}.*")
      endif()
      add_test(NAME ${entry}
        COMMAND ${PICTROVE_WINE_RUNNER} --cache ${PICTROVE_WINE_CACHE} --timeout ${WT_TIMEOUT}
                --exe $<TARGET_FILE:Pictrove> --shots ${PICTROVE_WINE_SHOTS} ${options} ${layout_options}
                -- $<TARGET_FILE:${WT_NAME}> --gtest_color=no --gtest_filter=${filter})
      # A filter that selects nothing would pass with no test run (a suite renamed or not built yet).
      set_tests_properties(${entry} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT ${outer} LABELS wine
                           FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from 0 test suites ran")
    endforeach()
  endforeach()
endfunction()

pictrove_wine_test(NAME harness_registry_tests SOURCES tests/wine/harness_registry.cpp TIMEOUT 120)
pictrove_wine_test(NAME harness_input_tests SOURCES tests/wine/harness_input.cpp TIMEOUT 120)
pictrove_wine_test(NAME harness_monitors_tests SOURCES tests/wine/harness_monitors.cpp TIMEOUT 120
                   MONITORS left above)

foreach(area core settings shell capture actions adjust pages installer)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/wine/${area}.cmake)
    include(${CMAKE_SOURCE_DIR}/tests/wine/${area}.cmake)
  endif()
endforeach()
