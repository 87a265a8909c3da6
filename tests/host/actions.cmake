# Host unit tests of actions/ (dispatch, the five actions, sequential names, editor path, preview fit).
list(APPEND HOST_TESTS
  tests/host/actions_fixture.cpp
  tests/host/actions_dispatch_test.cpp
  tests/host/actions_notice_test.cpp
  tests/host/actions_operations_test.cpp
  tests/host/actions_sequential_name_test.cpp
  tests/host/actions_editor_path_test.cpp
  tests/host/actions_preview_fit_test.cpp
  tests/host/actions_print_layout_test.cpp
  tests/host/actions_print_job_test.cpp
  tests/host/actions_print_printers_test.cpp
)
