// Timings of the image core on a 3840 x 2160 capture: the lookup cubes and the file writer. The conversion
// has its own benchmark, bench/convert_bench.cpp, built for the host and for Win32 alike.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"

namespace {

const int32_t Width = 3840;
const int32_t Height = 2160;

// A screen-like source: smooth gradients with noise, so every cube cell and branch gets exercised.
void PrepareSource()
{
    static bool ready = false;
    if (ready && HasSourceImage())
        return;
    BuildColorCubes();
    if (ObtainCaptureSource(Width, Height) != 0)
        std::abort();
    uint32_t noise = 12345;
    uint8_t* p = CaptureBuffer.SourcePixels;
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x, p += 4) {
            noise = noise * 1103515245u + 12345u;
            p[0] = uint8_t(x * 255 / Width + (noise >> 28));
            p[1] = uint8_t(y * 255 / Height + (noise >> 24 & 7));
            p[2] = uint8_t((x + y) >> 3 ^ (noise >> 16));
            p[3] = 0;
        }
    ready = true;
}

void BM_BuildColorCubes(benchmark::State& state)
{
    for (auto _ : state) {
        BuildColorCubes();
        benchmark::DoNotOptimize(Cube8Bit[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildColorCubes)->Unit(benchmark::kMillisecond);

void BM_WriteBitmapFile(benchmark::State& state)
{
    PrepareSource();
    if (ConvertCapture(0, 0, Width, Height, Mode8Bit) != 0) {
        state.SkipWithError("conversion failed");
        return;
    }
    const char* path = "/tmp/pictrove-bench.bmp";
    for (auto _ : state)
        if (WriteBitmapFile(path).code != 0)
            state.SkipWithError("write failed");
    std::remove(path);
}
BENCHMARK(BM_WriteBitmapFile)->Unit(benchmark::kMillisecond);

}  // namespace
