# Wine-side tests of actions/ and the Actions page, and the stand-in editor they start.
add_executable(actions_editor tests/wine/fixtures/actions_editor/main.cpp)
set_target_properties(actions_editor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-tests)
target_link_libraries(actions_editor PRIVATE shell32)

pictrove_wine_test(NAME actions_tests TIMEOUT 300
  SOURCES
    tests/wine/actions_support.cpp
    tests/wine/actions_sequential.cpp
    tests/wine/actions_outputs.cpp
    tests/wine/actions_save_formats.cpp
    tests/wine/actions_page.cpp
)
add_dependencies(actions_tests actions_editor)

# Saves on a full drive: the wrapper mounts a small tmpfs of this run's own as drive T:.
pictrove_wine_test(NAME actions_full_drive_tests TIMEOUT 200
  SOURCES
    tests/wine/actions_support.cpp
    tests/wine/actions_full_drive.cpp
  RUNNER_ARGS --tmpfs-drive T:4m
)
add_dependencies(actions_full_drive_tests actions_editor)

# Printing into a real spool: the wrapper runs a private CUPS with cups-pdf queues around the
# usual runner. The only program that uses CUPS, so parallel programs never share a scheduler.
set(PICTROVE_WINE_RUNNER_PLAIN ${PICTROVE_WINE_RUNNER})
set(PICTROVE_WINE_RUNNER ${CMAKE_SOURCE_DIR}/tests/wine/print_spool.sh ${PICTROVE_WINE_RUNNER_PLAIN})
pictrove_wine_test(NAME print_tests TIMEOUT 400
  SOURCES
    tests/wine/print_spool_test.cpp
    tests/wine/actions_support.cpp
    tests/wine/shell_support.cpp
  LIBS comctl32 gdi32
)
# Its Cancel test races the program through the abort procedure; with other Wine programs on the
# same two cores it lost that race in every attempt now and then. Alone, it does not.
set_tests_properties(print_tests PROPERTIES RUN_SERIAL TRUE)
set(PICTROVE_WINE_RUNNER ${PICTROVE_WINE_RUNNER_PLAIN})

# What the user is told after an action: the tray balloon (read from Wine's taskbar), its click
# (with a stand-in Explorer), and the owner of a warning.
pictrove_wine_test(NAME actions_notice_tests TIMEOUT 300
  SOURCES tests/wine/actions_notice.cpp tests/wine/actions_support.cpp)
add_dependencies(actions_notice_tests actions_editor pages_editabout_opener)
# The late-loaded libraries' entry points and what a missing one tells.
pictrove_wine_test(NAME actions_late_imports_tests SOURCES tests/wine/actions_late_imports.cpp TIMEOUT 60)

# Names in any script: the numbered save, Save As, the editor hand-off and the Edit / Save page
# with Cyrillic, Greek, Chinese and emoji names.
pictrove_wine_test(NAME actions_names_tests TIMEOUT 300
  SOURCES tests/wine/actions_names.cpp tests/wine/actions_support.cpp tests/wine/shell_support.cpp
          tests/wine/wide_support.cpp)
add_dependencies(actions_names_tests actions_editor)
