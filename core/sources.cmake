# Source list of core/ (paths from the top of the tree).
list(APPEND PICTROVE_PORTABLE
  core/bitmap_file.cpp
  core/bitmap_header.cpp
  core/capture_buffer.cpp
  core/capture_life.cpp
  core/color_cubes.cpp
  core/color_mode.cpp
  core/convert_pixels.cpp
  core/convert_pixels_scalar.cpp
  core/convert_pixels_sse2.cpp
  core/file_io_names.cpp
  core/file_io_write.cpp
  core/format_text.cpp
  core/palettes.cpp
  core/png_checksums.cpp
  core/png_encode.cpp
  core/png_file.cpp
  core/png_rows.cpp
  core/monitor_layout.cpp
  core/report.cpp
  core/resolution.cpp
  core/screen_scale.cpp
  core/tasks.cpp
)
list(APPEND PICTROVE_HOST
  core/file_io_posix.cpp
  core/report_host.cpp
  core/tasks_posix.cpp
)
list(APPEND PICTROVE_PLATFORM
  core/file_io_win32.cpp
  core/report_win32.cpp
  core/tasks_win32.cpp
  core/wide_text_win32.cpp
  core/monitors_win32.cpp
)
list(APPEND PICTROVE_WIN32
  core/screen_scale_win32.cpp
)
# Pictrove.exe's own: defined before the C runtime's and zlib's archives are searched, so that their
# formatter and checksums are never linked.
list(APPEND PICTROVE_ENTRY
  core/snprintf_win32.cpp
  core/zlib_checksums_win32.cpp
)
# Built for speed where the rest of the program is built for size: the pixel loops and the cubes.
list(APPEND PICTROVE_SPEED_SOURCES
  core/color_cubes.cpp
  core/convert_pixels.cpp
  core/convert_pixels_scalar.cpp
  core/convert_pixels_sse2.cpp
  core/png_rows.cpp
)
