# The Win32 benchmarks, run under Wine by tools/bench.sh (and tools/wine/bench-capture); not part of
# the test run.
# Included by cmake/win32.cmake after the Wine-side tests, whose support library the soak links.
include_guard(GLOBAL)
add_executable(capture_bench bench/wine/capture_bench.cpp bench/wine/screen_pattern.cpp bench/bench_clock.cpp)
target_include_directories(capture_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(capture_bench PRIVATE -Wall -Wextra)
target_link_libraries(capture_bench PRIVATE pictrove_win32 psapi)
set_target_properties(capture_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)

# The conversion benchmark, the same program as the host's (cmake/host.cmake).
add_executable(convert_bench bench/convert_bench.cpp bench/bench_clock.cpp bench/bench_pictures.cpp
  bench/desktop_image.cpp)
target_include_directories(convert_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(convert_bench PRIVATE -Wall -Wextra -O2)
target_link_libraries(convert_bench PRIVATE pictrove_win32)
set_target_properties(convert_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)

# Start-up to the tray icon against a program that imports the same DLLs, opens a dialog and adds
# a tray icon, built like Pictrove.exe.
add_executable(startup_bench bench/wine/startup_bench.cpp bench/bench_clock.cpp)
target_include_directories(startup_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(startup_bench PRIVATE -Wall -Wextra)
target_link_libraries(startup_bench PRIVATE user32 gdi32 advapi32)
add_executable(tray_app WIN32 bench/wine/tray_app.cpp bench/wine/tray_app.rc)
target_compile_options(tray_app PRIVATE -Wall -Wextra)
target_link_options(tray_app PRIVATE $<$<CONFIG:Release>:-s>)
target_link_libraries(tray_app PRIVATE comctl32 shell32 gdi32 user32 advapi32)
set_target_properties(startup_bench tray_app PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)

# Grab and conversion of one monitor of a 3840x2160 + 1920x1080 desktop against a single
# 3840x2160 monitor (tools/wine/bench-capture --monitors).
add_executable(monitors_bench bench/wine/monitors_bench.cpp bench/wine/screen_pattern.cpp bench/bench_clock.cpp)
target_include_directories(monitors_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(monitors_bench PRIVATE -Wall -Wextra)
target_link_libraries(monitors_bench PRIVATE pictrove_win32)
set_target_properties(monitors_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)

# The soak: a thousand captures through the real Pictrove.exe, driven as the Wine-side tests drive
# it (their support library), with its handles, windows and private memory measured.
if(TARGET pictrove_wine_support)
  add_executable(soak_bench bench/wine/soak_bench.cpp bench/wine/screen_pattern.cpp bench/bench_clock.cpp)
  target_include_directories(soak_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(soak_bench PRIVATE -Wall -Wextra)
  target_link_libraries(soak_bench PRIVATE pictrove_wine_support pictrove_win32)
  set_target_properties(soak_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)
endif()

# A short soak among the tests: forty captures with the same checks, so that a handle or a window
# lost per capture, a missing file or one that does not show its capture fails the suite.
if(TARGET soak_bench AND DEFINED PICTROVE_WINE_RUNNER)
  add_test(NAME soak_short
    COMMAND ${PICTROVE_WINE_RUNNER} --cache ${PICTROVE_WINE_CACHE} --timeout 150 --exe $<TARGET_FILE:Pictrove>
            -- $<TARGET_FILE:soak_bench> --captures 40)
  set_tests_properties(soak_short PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 210 LABELS wine)
endif()
