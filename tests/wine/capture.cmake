# Wine-side tests of capture/: Pictrove.exe driven by injected input over a pattern painted by the test.
pictrove_wine_test(NAME capture_grab_tests
  SOURCES tests/wine/capture_grab.cpp tests/wine/capture_common.cpp TIMEOUT 240)
pictrove_wine_test(NAME capture_select_tests
  SOURCES tests/wine/capture_select.cpp tests/wine/capture_common.cpp TIMEOUT 300)
