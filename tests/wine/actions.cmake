# Wine-side tests of actions/ and the Actions page, and the stand-in editor they start.
add_executable(actions_editor tests/wine/fixtures/actions_editor/main.cpp)
set_target_properties(actions_editor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-tests)

pictrove_wine_test(NAME actions_tests TIMEOUT 300
  SOURCES
    tests/wine/actions_support.cpp
    tests/wine/actions_sequential.cpp
    tests/wine/actions_outputs.cpp
    tests/wine/actions_page.cpp
)
add_dependencies(actions_tests actions_editor)
