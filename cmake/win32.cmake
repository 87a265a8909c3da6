# Win32 configuration: Pictrove.exe and the Wine-side test programs (run through the Wine harness).
enable_language(RC)
enable_testing()

# Static runtime also when built natively on Windows (the cross toolchain file sets it too).
add_link_options(-static -static-libgcc -static-libstdc++)

# ANSI entry points throughout; no UNICODE.
add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0501)
# The file dialogs are declared as plain functions, which actions/late_imports_win32.cpp defines.
add_compile_definitions(WINCOMMDLGAPI=)

# Every processor Windows 8 and later runs on has SSE2: the pixel loops use its vector
# instructions, and floating point uses its registers (exact double precision, as on the host,
# instead of the x87's wider intermediates).
add_compile_options(-msse2 -mfpmath=sse)

# Arguments pushed onto the stack rather than stored into a block below the frame, and calls that
# keep the stack aligned to four bytes only. MinGW's GCC reserves that block
# (-maccumulate-outgoing-args) whenever its stack probe (__chkstk) is on, as the probe must cover it
# too, and pads every call to sixteen bytes, although Windows calls the program at four and every
# function it builds with SSE realigns for itself where it needs more (-mstackrealign is its
# default there). Probing inline instead (-fstack-clash-protection: each 4 KB page of a frame of
# 4 KB or more touched in order, so the guard page below the stack is never skipped) lets each
# call push its arguments: about 12 KB less code. The link passes them again for the code it
# generates. The pixel loops keep the stored arguments, which leave their SSE2 rows a register more.
set(PICTROVE_PUSH_ARGS -mno-accumulate-outgoing-args -mno-stack-arg-probe -fstack-clash-protection -mpreferred-stack-boundary=2)
set(PICTROVE_STORED_ARGS -maccumulate-outgoing-args -mstack-arg-probe -fno-stack-clash-protection -mpreferred-stack-boundary=4)
# Release: small code everywhere but the pixel loops, no debug or symbol sections in the exe.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set_source_files_properties(${PICTROVE_SPEED_SOURCES} PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Release>:-O2;${PICTROVE_STORED_ARGS}>")
# The PNG row filters are plain loops written for the compiler's vectoriser, which -O2 alone leaves
# scalar here.
set_source_files_properties(core/png_rows.cpp PROPERTIES COMPILE_OPTIONS
  "$<$<CONFIG:Release>:-O2;-ftree-vectorize;-fvect-cost-model=dynamic;${PICTROVE_STORED_ARGS}>")
# Pictrove.exe is optimised again as a whole at the link, which drops what no caller needs across
# files (about 14 KB); each function keeps the level its file was compiled with. In one partition,
# as split ones each keep their own copy of the string literals they share (288 bytes). The
# libraries keep ordinary code beside it for the test programs, which link without (GCC 12 fails on
# GoogleTest's).
set(PICTROVE_LTO_COMPILE $<$<CONFIG:Release>:-flto -ffat-lto-objects>)
set(PICTROVE_LTO_LINK $<$<CONFIG:Release>:-flto=auto> $<$<CONFIG:Release>:-flto-partition=one>)
# The program uses neither exceptions nor run-time type information, and its function-local
# statics are reached from the user-interface thread only (the worker threads' tasks have none).
# MinGW's GCC keeps a frame pointer in every function unless told otherwise; nothing here walks
# frames (the unwind tables are gone too), and without it the code is about 1 KB smaller.
set(PICTROVE_LEAN_FLAGS ${PICTROVE_PUSH_ARGS} -fomit-frame-pointer -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables
    -ffunction-sections -fdata-sections)

# Two layers: the portable code with the Win32 procedures of the platform layers it calls (the
# lower library), and the windows above it, which reach down only. Nothing below calls up, so each
# library is needed once on the link line, the lower one last.
add_library(pictrove_portable STATIC ${PICTROVE_PORTABLE} ${PICTROVE_PLATFORM})
add_library(pictrove_win32 STATIC ${PICTROVE_WIN32})
target_compile_options(pictrove_portable PRIVATE ${PICTROVE_LEAN_FLAGS} ${PICTROVE_LTO_COMPILE})
target_compile_options(pictrove_win32 PRIVATE ${PICTROVE_LEAN_FLAGS} ${PICTROVE_LTO_COMPILE})
set(PICTROVE_SYSTEM_LIBS comctl32 uxtheme comdlg32 winspool shell32 gdi32 user32 advapi32 kernel32)
target_link_libraries(pictrove_portable PUBLIC pictrove_zlib ${PICTROVE_SYSTEM_LIBS})
target_link_libraries(pictrove_win32 PUBLIC pictrove_portable)
add_test(NAME libraries_one_way
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLOWER=$<TARGET_FILE:pictrove_portable> -DUPPER=$<TARGET_FILE:pictrove_win32>
          -P ${CMAKE_SOURCE_DIR}/cmake/check_library_layers.cmake)

add_executable(Pictrove WIN32 ${PICTROVE_ENTRY} res/pictrove.rc)
target_compile_options(Pictrove PRIVATE ${PICTROVE_LEAN_FLAGS} ${PICTROVE_LTO_COMPILE})
target_link_options(Pictrove PRIVATE -Wl,--gc-sections $<$<CONFIG:Release>:-s> ${PICTROVE_LTO_LINK} ${PICTROVE_PUSH_ARGS})
target_link_libraries(Pictrove PRIVATE pictrove_win32)
set_target_properties(Pictrove PROPERTIES OUTPUT_NAME Pictrove RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The static libraries bring unwind tables (.eh_frame, about 10 KB), which only C++ exceptions and
# debuggers read. The program throws nothing and its start-up code registers the tables only with a
# libgcc DLL, which a statically linked process never has at that point: a Release exe drops them.
add_custom_command(TARGET Pictrove POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${CMAKE_OBJCOPY} -DEXE=$<TARGET_FILE:Pictrove> -DCONFIG=$<CONFIG>
          -P ${CMAKE_SOURCE_DIR}/cmake/strip_unwind.cmake)
# It starts on any Windows: only system DLLs are imported, and the late-loaded ones not at start.
add_test(NAME pictrove_imports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:Pictrove> -P ${CMAKE_SOURCE_DIR}/cmake/check_imports.cmake)
# Files the resource script takes in without #include (the pictures too), which the dependency scan cannot see.
set_source_files_properties(res/pictrove.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/res/pictrove.manifest;${CMAKE_SOURCE_DIR}/res/help_texts.rc;${CMAKE_SOURCE_DIR}/res/tabs.bmp;${CMAKE_SOURCE_DIR}/res/pictrove.ico;${CMAKE_SOURCE_DIR}/res/hand.cur")

# The manual beside the program and the setup (NSIS).
include(installer/installer.cmake)

# Wine-side tests: GoogleTest built for MinGW from Debian's sources.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(tests/wine/tests.cmake)
endif()

# The in-process capture benchmark under Wine (tools/wine/bench-capture); not part of the tests.
include(bench/wine/bench.cmake)
