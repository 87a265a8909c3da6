# Source list of shell/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  shell/warning.cpp
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_WIN32
  shell/warning_win32.cpp
)
list(APPEND PICTROVE_ENTRY
  shell/winmain.cpp
)
