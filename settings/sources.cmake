# Source list of settings/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  settings/settings.cpp
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_WIN32
)
