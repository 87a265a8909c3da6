# Wine-side tests of shell/: the real Pictrove.exe driven from test programs.
pictrove_wine_test(NAME shell_start_tests
  SOURCES tests/wine/shell_start.cpp tests/wine/shell_support.cpp LIBS comctl32 shell32 TIMEOUT 240)
pictrove_wine_test(NAME shell_window_tests
  SOURCES tests/wine/shell_window.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
pictrove_wine_test(NAME shell_hotkey_tests
  SOURCES tests/wine/shell_hotkey.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
pictrove_wine_test(NAME shell_discard_tests
  SOURCES tests/wine/shell_discard.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
# On a screen scaled to 150 %: the manifest, a full-size capture, every page's texts.
pictrove_wine_test(NAME shell_scaled_tests LOGPIXELS 144 TIMEOUT 240 LIBS comctl32
  SOURCES tests/wine/shell_scaled.cpp tests/wine/actions_support.cpp tests/wine/shell_support.cpp)
pictrove_wine_test(NAME shell_focus_tests
  SOURCES tests/wine/shell_focus.cpp tests/wine/shell_support.cpp LIBS comctl32 shell32 TIMEOUT 240)
pictrove_wine_test(NAME shell_modal_tests
  SOURCES tests/wine/shell_modal.cpp tests/wine/shell_support.cpp LIBS comctl32 TIMEOUT 240)
