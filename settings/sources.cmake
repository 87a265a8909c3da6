# Source list of settings/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  settings/settings.cpp
  settings/settings_store.cpp
  settings/text_size.cpp
)
list(APPEND PICTROVE_HOST
  settings/registry_fake.cpp
)
list(APPEND PICTROVE_PLATFORM
)
list(APPEND PICTROVE_WIN32
  settings/registry_win32.cpp
)
