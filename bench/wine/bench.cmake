# The Win32 capture benchmark, run under Wine by tools/wine/bench-capture; not part of the test run.
# Self-contained (include path, warnings), so it can also be pulled in through CMAKE_PROJECT_INCLUDE.
include_guard(GLOBAL)
add_executable(capture_bench bench/wine/capture_bench.cpp bench/wine/screen_pattern.cpp)
target_include_directories(capture_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(capture_bench PRIVATE -Wall -Wextra)
target_link_libraries(capture_bench PRIVATE pictrove_win32)
set_target_properties(capture_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-bench)
