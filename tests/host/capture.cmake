# Host unit tests of capture/.
list(APPEND HOST_TESTS
  tests/host/capture_selection_test.cpp
  tests/host/capture_virtual_screen_test.cpp
  tests/host/capture_failure_test.cpp
  tests/host/capture_overlay_scene_test.cpp
  tests/host/capture_keyboard_test.cpp
)
