# Host unit tests of pages/.
list(APPEND HOST_TESTS
  tests/host/pages_editabout_text_test.cpp
)
