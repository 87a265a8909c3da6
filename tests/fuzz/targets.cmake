# The libFuzzer targets: tests/fuzz/<name>_fuzz.cpp each, run by tools/fuzz.sh.
list(APPEND PICTROVE_FUZZ_TARGETS
  settings_load
  number_field
  sequential_name
  print_layout
  png_encode
)
