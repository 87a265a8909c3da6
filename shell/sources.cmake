# Source list of shell/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  shell/hotkey_keys.cpp
  shell/print_screen_claim.cpp
  shell/manual_location.cpp
  shell/help_tip_layout.cpp
  shell/help_texts.cpp
  shell/tab_pictures.cpp
  shell/delayed_capture.cpp
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_PLATFORM
)
list(APPEND PICTROVE_WIN32
  shell/app.cpp
  shell/balloon_win32.cpp
  shell/dialog_font_win32.cpp
  shell/discard.cpp
  shell/help.cpp
  shell/help_tip_win32.cpp
  shell/hotkey.cpp
  shell/main_window.cpp
  shell/page_tabs.cpp
  shell/shell_link_setup.cpp
  shell/single_instance.cpp
  shell/tray.cpp
  shell/delayed_capture_win32.cpp
)
list(APPEND PICTROVE_ENTRY
  shell/winmain.cpp
)
