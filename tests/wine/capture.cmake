# Wine-side tests of capture/: Pictrove.exe driven by injected input over a pattern painted by the test.
pictrove_wine_test(NAME capture_grab_tests
  SOURCES tests/wine/capture_grab.cpp tests/wine/capture_common.cpp TIMEOUT 240)
pictrove_wine_test(NAME capture_select_tests
  SOURCES tests/wine/capture_select.cpp tests/wine/capture_common.cpp TIMEOUT 300)
# In-process: the grab's reading half over the frozen copy, whole rows and partial widths.
pictrove_wine_test(NAME capture_read_tests
  SOURCES tests/wine/capture_read.cpp tests/wine/capture_common.cpp TIMEOUT 120)
# A capture that ends without a new grab keeps the one before; read through the Actions page's Copy.
pictrove_wine_test(NAME capture_keep_tests
  SOURCES tests/wine/capture_keep.cpp tests/wine/capture_common.cpp tests/wine/actions_support.cpp TIMEOUT 240)
# On two monitors (the second left of or above the primary): awareness, and captures on each and across.
pictrove_wine_test(NAME capture_monitors_tests MONITORS left above
  SOURCES tests/wine/capture_monitors.cpp tests/wine/capture_common.cpp tests/wine/actions_support.cpp TIMEOUT 300)
add_dependencies(capture_monitors_tests actions_editor)   # the stand-in editor
# Selecting from the keyboard, the last rectangle, the magnifier key, and keys typed right after the hot-key.
pictrove_wine_test(NAME capture_keys_tests
  SOURCES tests/wine/capture_keys.cpp tests/wine/capture_common.cpp TIMEOUT 300)
# The delayed capture: its count, its hot-key and tray item, stopping it.
pictrove_wine_test(NAME capture_delay_tests
  SOURCES tests/wine/capture_delay.cpp tests/wine/capture_common.cpp TIMEOUT 240)
