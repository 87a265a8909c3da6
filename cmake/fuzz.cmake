# Fuzz configuration (tools/fuzz.sh): the portable code and the libFuzzer targets of tests/fuzz, built with clang under ASan + UBSan.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PICTROVE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++-14")
endif()

set(PICTROVE_FUZZ_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)

add_library(pictrove_portable_fuzz STATIC ${PICTROVE_PORTABLE} ${PICTROVE_HOST})
target_compile_options(pictrove_portable_fuzz PRIVATE ${PICTROVE_FUZZ_SANITIZE} -fsanitize=fuzzer-no-link)
# The PNG writer deflates with zlib and may use worker threads.
find_package(Threads REQUIRED)
target_link_libraries(pictrove_portable_fuzz PUBLIC pictrove_zlib Threads::Threads)

# Each target is tests/fuzz/<name>_fuzz.cpp, with its seeds in tests/fuzz/corpus/<name>.
set(PICTROVE_FUZZ_TARGETS "")
include(tests/fuzz/targets.cmake)
foreach(target ${PICTROVE_FUZZ_TARGETS})
  add_executable(${target}_fuzz tests/fuzz/${target}_fuzz.cpp)
  target_compile_options(${target}_fuzz PRIVATE ${PICTROVE_FUZZ_SANITIZE} -fsanitize=fuzzer)
  target_link_options(${target}_fuzz PRIVATE ${PICTROVE_FUZZ_SANITIZE} -fsanitize=fuzzer)
  target_link_libraries(${target}_fuzz PRIVATE pictrove_portable_fuzz)
endforeach()
