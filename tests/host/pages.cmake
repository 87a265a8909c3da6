# Host unit tests of pages/.
list(APPEND HOST_TESTS
  tests/host/pages_print_zoom_test.cpp
  tests/host/pages_editabout_text_test.cpp
  tests/host/pages_number_field_test.cpp
  tests/host/pages_monitor_choice_test.cpp
)
