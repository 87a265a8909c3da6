# Source list of core/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  core/bitmap_header.cpp
  core/capture_buffer.cpp
  core/color_cubes.cpp
  core/color_mode.cpp
  core/convert_pixels.cpp
  core/palettes.cpp
)
list(APPEND PICTROVE_HOST
)
list(APPEND PICTROVE_WIN32
)
