# Host unit tests of shell/.
list(APPEND HOST_TESTS
  tests/host/shell_hotkey_keys.cpp
  tests/host/shell_help_test.cpp
)

# The per-control help texts in the resources are the manual's own tip paragraphs, and every
# control has one: the committed table is what tools/manual_tips.py makes of docs/manual/.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME manual_help_texts COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/manual_tips.py --check)
