# Benchmark sources (the entry point bench/main.cpp is added by the host configuration).
list(APPEND BENCH_SOURCES
  bench/core_bench.cpp
  bench/overlay_bench.cpp
)
