// What the benchmarks share: a millisecond clock, the spread of a set of samples, number arguments.
#ifndef PICTROVE_BENCH_CLOCK_H
#define PICTROVE_BENCH_CLOCK_H

#include <vector>

// Milliseconds from a fixed start: QueryPerformanceCounter on Windows, the monotonic clock elsewhere.
double NowMs();

struct Spread {
    double median, low, high;
};

// Median, smallest and largest of the samples (at least one).
Spread SpreadOf(std::vector<double> samples);

// The number after `name` on the command line, at least 1; `fallback` when it is not there.
int NumberArgument(int argc, char** argv, const char* name, int fallback);

#endif
