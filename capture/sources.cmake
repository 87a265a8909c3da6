# Source list of capture/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  capture/selection.cpp
  capture/capture_failure.cpp
  capture/virtual_screen.cpp
  capture/overlay_scene.cpp
  capture/keyboard_select.cpp
  capture/type_ahead.cpp
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_PLATFORM
)
list(APPEND PICTROVE_WIN32
  capture/overlay_win32.cpp
  capture/overlay_paint_win32.cpp
  capture/keyboard_watch_win32.cpp
  capture/pointer_win32.cpp
  capture/frozen_screen_win32.cpp
  capture/window_detect_win32.cpp
  capture/grab_win32.cpp
)
