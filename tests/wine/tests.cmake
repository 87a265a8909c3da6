# Wine-side test programs and their ctest entries.
