# The Win32 benchmarks, run under Wine by tools/wine/bench-capture and tools/bench-convert; not part of
# the test run.
# Self-contained (include path, warnings), so it can also be pulled in through CMAKE_PROJECT_INCLUDE.
include_guard(GLOBAL)
add_executable(capture_bench bench/wine/capture_bench.cpp bench/wine/screen_pattern.cpp)
target_include_directories(capture_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(capture_bench PRIVATE -Wall -Wextra)
target_link_libraries(capture_bench PRIVATE pictrove_win32)
set_target_properties(capture_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)

# The conversion benchmark, the same program as the host's (cmake/host.cmake).
add_executable(convert_bench bench/convert_bench.cpp bench/bench_pictures.cpp)
target_include_directories(convert_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(convert_bench PRIVATE -Wall -Wextra -O2)
target_link_libraries(convert_bench PRIVATE pictrove_win32)
set_target_properties(convert_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)
