# Host unit tests of core/ (capture buffer, colour conversion, bitmap and PNG writers, file writing, tasks, the reporting of failures, the text of numbers).
list(APPEND HOST_TESTS
  tests/host/core_fixture.cpp
  tests/host/core_color_test.cpp
  tests/host/core_vector_rows_test.cpp
  tests/host/core_capture_test.cpp
  tests/host/core_capture_life_test.cpp
  tests/host/core_bitmap_file_test.cpp
  tests/host/core_file_write_test.cpp
  tests/host/core_png_file_test.cpp
  tests/host/core_format_text_test.cpp
  tests/host/core_tasks_test.cpp
  tests/host/core_monitor_layout_test.cpp
  tests/host/core_report_test.cpp
)
