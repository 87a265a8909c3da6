# Wine-side tests of the adjust dialog, its image view and the crop lines, driven through Pictrove.exe.
pictrove_wine_test(NAME adjust_tests TIMEOUT 300
  SOURCES
    tests/wine/adjust_dialog.cpp
    tests/wine/actions_support.cpp
)
