# Host configuration: portable code and its GoogleTest unit tests under ASan+UBSan, plus the benchmark.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

set(PICTROVE_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

add_library(pictrove_portable STATIC ${PICTROVE_PORTABLE} ${PICTROVE_HOST})
target_compile_options(pictrove_portable PRIVATE ${PICTROVE_SANITIZE})
# The PNG encoder's worker threads (core/tasks_posix.cpp).
find_package(Threads REQUIRED)
target_link_libraries(pictrove_portable PUBLIC pictrove_zlib Threads::Threads)

set(HOST_TESTS "")
# Each area keeps its own list in tests/host/<area>.cmake.
foreach(area core settings shell capture actions adjust pages)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/host/${area}.cmake)
    include(tests/host/${area}.cmake)
  endif()
endforeach()
add_executable(pictrove_tests ${HOST_TESTS} tests/host/main_placeholder.cpp)
target_compile_options(pictrove_tests PRIVATE ${PICTROVE_SANITIZE})
target_link_options(pictrove_tests PRIVATE ${PICTROVE_SANITIZE})
target_link_libraries(pictrove_tests PRIVATE pictrove_portable GTest::gtest GTest::gtest_main)
# A locale with a decimal comma, for the tests that show the number fields ignore the process's
# locale; built into the build folder, since a fresh system may have none installed.
set(PICTROVE_TEST_LOCALES ${CMAKE_BINARY_DIR}/locales)
find_program(LOCALEDEF localedef)
if(LOCALEDEF AND EXISTS /usr/share/i18n/locales/de_DE AND NOT EXISTS ${PICTROVE_TEST_LOCALES}/de_DE.UTF-8)
  file(MAKE_DIRECTORY ${PICTROVE_TEST_LOCALES})
  execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${PICTROVE_TEST_LOCALES}/de_DE.UTF-8
                  OUTPUT_QUIET ERROR_QUIET)
endif()
gtest_discover_tests(pictrove_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LOCPATH=${PICTROVE_TEST_LOCALES}")

# The benchmarks are built optimised and without sanitizers; they are not part of the test run.
# The PNG row filters are plain loops written for the compiler's vectoriser (as in the Win32 build).
set_source_files_properties(core/png_rows.cpp PROPERTIES COMPILE_OPTIONS "-ftree-vectorize;-fvect-cost-model=dynamic")
add_library(pictrove_portable_fast STATIC ${PICTROVE_PORTABLE} ${PICTROVE_HOST})
target_compile_options(pictrove_portable_fast PRIVATE -O2)
target_link_libraries(pictrove_portable_fast PUBLIC pictrove_zlib Threads::Threads)
# The conversion benchmark, the same program as the Win32 one (bench/wine/bench.cmake).
add_executable(convert_bench bench/convert_bench.cpp bench/bench_clock.cpp bench/bench_pictures.cpp
  bench/desktop_image.cpp)
target_compile_options(convert_bench PRIVATE -O2)
target_link_libraries(convert_bench PRIVATE pictrove_portable_fast)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  set(BENCH_SOURCES "")
  include(bench/sources.cmake)
  add_executable(pictrove_bench ${BENCH_SOURCES} bench/main.cpp)
  target_compile_options(pictrove_bench PRIVATE -O2)
  target_link_libraries(pictrove_bench PRIVATE pictrove_portable_fast benchmark::benchmark)
  # PNG encoding against ImageMagick's convert, paired round by round; prints its own table.
  add_executable(pictrove_png_bench bench/png_bench.cpp bench/desktop_image.cpp)
  target_compile_options(pictrove_png_bench PRIVATE -O2)
  target_link_libraries(pictrove_png_bench PRIVATE pictrove_portable_fast)
  # libpng is the benchmark's yardstick only; the program never links it.
  find_package(PNG REQUIRED)
  target_link_libraries(pictrove_png_bench PRIVATE PNG::PNG)
endif()
