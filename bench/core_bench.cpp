// Timings of the image core on a 3840 x 2160 capture: each colour mode against a memcpy of the source.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/convert_pixels.h"

namespace {

const int32_t Width = 3840;
const int32_t Height = 2160;
const size_t SourceBytes = size_t(Width) * Height * 4;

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

// Seconds of one memcpy of the source into a block that has already been touched.
double MemcpySeconds()
{
    static double seconds = 0;
    if (seconds > 0)
        return seconds;
    PrepareSource();
    std::vector<uint8_t> target(SourceBytes, 1);
    std::memcpy(target.data(), CaptureBuffer.SourcePixels, SourceBytes);
    const int runs = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        std::memcpy(target.data(), CaptureBuffer.SourcePixels, SourceBytes);
        benchmark::ClobberMemory();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
    return seconds;
}

void BM_MemcpySource(benchmark::State& state)
{
    PrepareSource();
    std::vector<uint8_t> target(SourceBytes, 1);
    for (auto _ : state) {
        std::memcpy(target.data(), CaptureBuffer.SourcePixels, SourceBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SourceBytes));
}
BENCHMARK(BM_MemcpySource)->Unit(benchmark::kMillisecond);

void BM_ConvertCapture(benchmark::State& state)
{
    int32_t mode = int32_t(state.range(0));
    PrepareSource();
    double baseline = MemcpySeconds();
    state.SetLabel(ColorModeName(mode));
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (ConvertCapture(0, 0, Width, Height, mode) != 0)
            state.SkipWithError("conversion failed");
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_memcpy"] = seconds / double(state.iterations()) / baseline;
}
BENCHMARK(BM_ConvertCapture)->DenseRange(ModeGrayscale, Mode24Bit)->Unit(benchmark::kMillisecond);

// The pixel pass alone, into blocks that already exist: the difference to the above is the cost
// of obtaining fresh blocks on every rebuild.
void BM_ConvertPixelsOnly(benchmark::State& state)
{
    int32_t mode = int32_t(state.range(0));
    PrepareSource();
    if (ConvertCapture(0, 0, Width, Height, mode) != 0) {
        state.SkipWithError("conversion failed");
        return;
    }
    state.SetLabel(ColorModeName(mode));
    for (auto _ : state) {
        ConvertPixels(0, 0, Width, Height, mode);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertPixelsOnly)->DenseRange(ModeGrayscale, Mode24Bit)->Unit(benchmark::kMillisecond);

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
        if (WriteBitmapFile(path) != 0)
            state.SkipWithError("write failed");
    std::remove(path);
}
BENCHMARK(BM_WriteBitmapFile)->Unit(benchmark::kMillisecond);

}  // namespace
