# Source list of actions/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  actions/dispatch.cpp
  actions/action_notice.cpp
  actions/save_as.cpp
  actions/sequential_name.cpp
  actions/sequential_save.cpp
  actions/folder_make.cpp
  actions/clipboard_block.cpp
  actions/clipboard.cpp
  actions/editor_path.cpp
  actions/editor.cpp
  actions/print.cpp
  actions/print_layout.cpp
  actions/preview_fit.cpp
  actions/printers.cpp
)
list(APPEND PICTROVE_HOST
  actions/platform_host.cpp
  actions/print_job_host.cpp
)
list(APPEND PICTROVE_PLATFORM
  actions/save_dialog_win32.cpp
  actions/series_listing_win32.cpp
  actions/folder_layer_win32.cpp
  actions/clipboard_win32.cpp
  actions/editor_win32.cpp
  actions/print_job_win32.cpp
  actions/shell_link.cpp
  actions/own_dialogs_win32.cpp
  actions/window_place_win32.cpp
  actions/late_imports_win32.cpp
)
list(APPEND PICTROVE_WIN32
  actions/run_action_win32.cpp
)
