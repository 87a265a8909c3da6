# Wine-side tests of core/: bitmap and PNG files written by the Win32 build, then decoded by ImageMagick.
set(PICTROVE_CORE_BMP_DIR ${CMAKE_BINARY_DIR}/core-bitmaps)
string(REPLACE "/" "\\" core_bmp_dir_windows "Z:${PICTROVE_CORE_BMP_DIR}")

# The writer the kill test ends in the middle of its work.
add_executable(core_writer tests/wine/fixtures/core_writer/main.cpp)
target_link_libraries(core_writer PRIVATE pictrove_win32)
set_target_properties(core_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-tests)

# A drive that cannot be written, of the run's own (R:), for the system's reason of a read-only drive.
pictrove_wine_test(NAME core_bitmap_files SOURCES tests/wine/core_bitmap_files.cpp tests/wine/actions_support.cpp TIMEOUT 120
  RUNNER_ARGS --readonly-drive R:)
add_dependencies(core_bitmap_files core_writer)
set_property(TEST core_bitmap_files APPEND PROPERTY ENVIRONMENT "PICTROVE_CORE_BMP_DIR=${core_bmp_dir_windows}")
set_property(TEST core_bitmap_files APPEND PROPERTY FIXTURES_SETUP core_bitmaps)

add_test(NAME core_bitmap_decode
  COMMAND ${CMAKE_COMMAND} -DDIR=${PICTROVE_CORE_BMP_DIR} -P ${CMAKE_SOURCE_DIR}/tests/wine/core_decode.cmake)
set_tests_properties(core_bitmap_decode PROPERTIES FIXTURES_REQUIRED core_bitmaps TIMEOUT 60)

# The host's unit tests of the code whose results hang on the processor, its threads and the C
# library, run again on the 32-bit build: the vector rows against the scalar ones, conversion in
# bands on the worker threads, the task layer, the length fields' text, the program's own number
# formatting and reading against MinGW's (exact, as glibc's), the print layout, the preview fit and
# the adjust view's arithmetic.
pictrove_wine_test(NAME portable_on_win32_tests TIMEOUT 120
  SOURCES tests/host/core_vector_rows_test.cpp tests/host/core_tasks_test.cpp tests/host/pages_number_field_test.cpp
          tests/host/core_format_text_test.cpp
          tests/host/actions_print_layout_test.cpp tests/host/actions_preview_fit_test.cpp
          tests/host/adjust_view_math_test.cpp tests/host/adjust_drag_math_test.cpp)
