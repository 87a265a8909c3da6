// The benchmarks' clock, sample spread and number arguments.
#include "bench/bench_clock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

// Times code in milliseconds, where only differences between two readings mean anything, and
// condenses samples and arguments for the benchmarks.
double NowMs()
{
#if defined(_WIN32)
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
#else
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
#endif
}

Spread SpreadOf(std::vector<double> samples)
{
    // Sorting works on the by-value copy, so the caller's run order survives.
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, samples.front(), samples.back()};
}

int NumberArgument(int argc, char** argv, const char* name, int fallback)
{
    // A name in last place has no value after it and yields the fallback.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}
