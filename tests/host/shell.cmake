# Host unit tests of shell/.
list(APPEND HOST_TESTS
  tests/host/shell_hotkey_keys.cpp
)
