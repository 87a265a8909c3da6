# Source list of pages/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  pages/printer_text.cpp
  pages/print_zoom.cpp
  pages/number_field.cpp
  pages/monitor_choice.cpp
  pages/text_cut.cpp
  pages/link_record.cpp
)
list(APPEND PICTROVE_HOST
)
# The Actions page is in actions_page.cpp; the other four pages have a file each.
list(APPEND PICTROVE_PLATFORM
)
list(APPEND PICTROVE_WIN32
  pages/actions_page.cpp
  pages/page_place_win32.cpp
  pages/options_page.cpp
  pages/measure_dialogs_win32.cpp
  pages/editsave_page.cpp
  pages/print_page.cpp
  pages/printer_discovery_win32.cpp
  pages/about_page.cpp
  pages/link_control_win32.cpp
)
