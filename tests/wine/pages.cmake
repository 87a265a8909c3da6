# Wine-side tests of pages/.
add_executable(pages_editabout_opener tests/wine/fixtures/pages_editabout_opener/main.cpp)
set_target_properties(pages_editabout_opener PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-tests)

pictrove_wine_test(NAME pages_editabout_tests TIMEOUT 300 LIBS comctl32
  SOURCES
    tests/wine/pages_editabout_support.cpp
    tests/wine/shell_support.cpp
    tests/wine/pages_editabout_editsave.cpp
    tests/wine/pages_editabout_about.cpp
)
add_dependencies(pages_editabout_tests pages_editabout_opener)

# LinkControl inside the test program, with the program's resources (the hand cursor) built in.
pictrove_wine_test(NAME pages_editabout_link_tests TIMEOUT 120
  SOURCES tests/wine/pages_editabout_link.cpp res/pictrove.rc)

# The Options page and its custom monitor size dialog through Pictrove.exe; the page margins
# dialog in the test's own process, over the program's resource script.
pictrove_wine_test(NAME pages_options_tests TIMEOUT 300 LIBS comctl32
  SOURCES
    tests/wine/pages_options_support.cpp
    tests/wine/shell_support.cpp
    tests/wine/pages_options_page.cpp
    tests/wine/pages_options_dialogs.cpp
    res/pictrove.rc
)
