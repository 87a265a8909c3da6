# Host unit tests of settings/.
list(APPEND HOST_TESTS
  tests/host/settings_monitor_test.cpp
  tests/host/settings_store_test.cpp
  tests/host/settings_text_size_test.cpp
)
