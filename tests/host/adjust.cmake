# Host unit tests of adjust/ (view arithmetic, mouse arithmetic, dialog texts, crop and colour changes).
list(APPEND HOST_TESTS
  tests/host/adjust_view_math_test.cpp
  tests/host/adjust_drag_math_test.cpp
  tests/host/adjust_capture_test.cpp
)
