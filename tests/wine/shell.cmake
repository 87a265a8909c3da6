# Wine-side tests of shell/: the real Pictrove.exe driven from test programs.
pictrove_wine_test(NAME shell_start_tests
  SOURCES tests/wine/shell_start.cpp tests/wine/shell_support.cpp LIBS comctl32 shell32 TIMEOUT 240)
pictrove_wine_test(NAME shell_window_tests
  SOURCES tests/wine/shell_window.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
pictrove_wine_test(NAME shell_hotkey_tests
  SOURCES tests/wine/shell_hotkey.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
pictrove_wine_test(NAME shell_discard_tests
  SOURCES tests/wine/shell_discard.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
# On a screen scaled to 150 %, and on one at the design's 96 dpi: the manifest, a full-size
# capture, every page's and dialog's texts.
pictrove_wine_test(NAME shell_scaled_tests LOGPIXELS 144 TIMEOUT 240 LIBS comctl32
  SOURCES tests/wine/shell_scaled.cpp tests/wine/actions_support.cpp tests/wine/shell_support.cpp)
target_compile_definitions(shell_scaled_tests PRIVATE PICTROVE_TEST_DPI=144)
pictrove_wine_test(NAME shell_unscaled_tests LOGPIXELS 96 TIMEOUT 240 LIBS comctl32
  SOURCES tests/wine/shell_scaled.cpp tests/wine/actions_support.cpp tests/wine/shell_support.cpp)
target_compile_definitions(shell_unscaled_tests PRIVATE PICTROVE_TEST_DPI=96)
pictrove_wine_test(NAME shell_focus_tests
  SOURCES tests/wine/shell_focus.cpp tests/wine/shell_support.cpp LIBS comctl32 shell32 TIMEOUT 240)
pictrove_wine_test(NAME shell_modal_tests
  SOURCES tests/wine/shell_modal.cpp tests/wine/shell_support.cpp tests/wine/actions_support.cpp LIBS comctl32
  TIMEOUT 240)
