# Source list of adjust/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  adjust/view_math.cpp
  adjust/drag_math.cpp
  adjust/dialog_math.cpp
  adjust/adjust_capture.cpp
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_PLATFORM
)
list(APPEND PICTROVE_WIN32
  adjust/image_view_win32.cpp
  adjust/view_mouse_win32.cpp
  adjust/adjust_dialog_win32.cpp
)
