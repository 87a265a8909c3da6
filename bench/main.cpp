// Benchmark entry point; the benchmarks themselves are in the other files of bench/.
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
