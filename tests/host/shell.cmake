# Host unit tests of shell/.
list(APPEND HOST_TESTS
  tests/host/shell_hotkey_keys.cpp
  tests/host/shell_help_test.cpp
  tests/host/shell_tab_pictures_test.cpp
  tests/host/shell_delayed_capture_test.cpp
)

# The per-control help texts in the resources are the manual's own tip paragraphs, and every
# control has one: the committed table is what tools/manual_tips.py makes of docs/manual/.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME manual_help_texts COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/manual_tips.py --check)

# The folders stay one-way layers (tools/check_layers.py says which include breaks them), and the
# check itself catches each kind of fault on a tree made up for it.
add_test(NAME layers_one_way COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME layers_check_self_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers.py --self-test)
