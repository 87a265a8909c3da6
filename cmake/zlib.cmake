# zlib, the deflate of the PNG writer, as the target pictrove_zlib. The Windows build takes the
# static archive by name: the import library next to it would make Pictrove.exe need zlib1.dll.
include_guard(GLOBAL)
add_library(pictrove_zlib INTERFACE)
if(WIN32)
  find_library(PICTROVE_ZLIB_ARCHIVE NAMES libz.a REQUIRED)
  find_path(PICTROVE_ZLIB_INCLUDE zlib.h REQUIRED)
  target_link_libraries(pictrove_zlib INTERFACE ${PICTROVE_ZLIB_ARCHIVE})
  target_include_directories(pictrove_zlib INTERFACE ${PICTROVE_ZLIB_INCLUDE})
else()
  find_package(ZLIB REQUIRED)
  target_link_libraries(pictrove_zlib INTERFACE ZLIB::ZLIB)
endif()
