# Wine-side tests of the setup and of the installed program's help; each suite in a fresh prefix.
pictrove_wine_test(NAME installer_tests INSTALLER TIMEOUT 300 LIBS comctl32 ole32 uuid psapi shell32
  SOURCES
    tests/wine/installer_support.cpp
    tests/wine/installer_setup.cpp
    tests/wine/installer_help.cpp
    tests/wine/installer_safety.cpp
    tests/wine/installer_names.cpp
    tests/wine/installer_pages.cpp
    tests/wine/wide_support.cpp
    tests/wine/actions_support.cpp
    tests/wine/shell_support.cpp
  CASES SilentInstall Update Refusal Uninstall Help Unwritable FullDrive SetupsAtOnce Names FirstRun
  # A drive that fills up and one that cannot be written, of each run's own.
  RUNNER_ARGS --tmpfs-drive T:4m --readonly-drive R:
)
if(TARGET installer_tests)
  add_dependencies(installer_tests pages_editabout_opener)   # the stand-in web browser
endif()

# tools/run.sh as a new developer meets it: what it builds and says, and that Ctrl+C ends it.
add_test(NAME run_script
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/run_script_test.sh ${PICTROVE_WINE_CACHE})
set_tests_properties(run_script PROPERTIES FIXTURES_REQUIRED wine_prefix LABELS wine TIMEOUT 240)
