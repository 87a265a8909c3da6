# Source list of actions/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_WIN32
)
