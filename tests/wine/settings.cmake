# Wine-side tests of settings/: the store against the real registry.
pictrove_wine_test(NAME settings_registry_tests SOURCES tests/wine/settings_registry.cpp TIMEOUT 120)
