// Colour conversion against a memcpy of the source, in every mode, on the desktop-like picture and on noise:
// the pixel pass on warm memory (as the program runs it, in bands on the worker threads, and on one
// thread with the SSE2 and the scalar rows), the whole rebuild into fresh blocks, as the program
// runs it for a first capture, and the conversion of a user's next capture of the same screen and
// mode (CompleteCaptureGrab, whose image takes over the replaced capture's block). Built for the
// host and for Win32.
// With --pictures DIR it also writes both pictures (raw, top row first) and the two fixed palettes
// there, for other programs to do the same reductions on the same pixels.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench/bench_clock.h"
#include "bench/bench_pictures.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/convert_pixels.h"
#include "core/convert_pixels_rows.h"
#include "core/palettes.h"
#include "core/tasks.h"
#include "settings/settings.h"

namespace {

const double PixelPassTarget = 1.5;     // x a memcpy of the source into a touched block
const double RebuildTarget = 1.2;       // x a memcpy of the source into a fresh block
const double NextTarget = 1.2;          // a next capture's conversion x the pixel pass into touched blocks

// Keeps the compiler from dropping a copy whose target nothing reads.
inline void Touch(void* block)
{
    asm volatile("" : : "r"(block) : "memory");
}

// The samples of one mode, taken in turns, so that a change of the machine's load between them
// moves the conversion and its baseline alike.
struct ModeSamples {
    std::vector<double> copyWarm, vectorPass, vectorAlone, scalarAlone, copyFresh, rebuild, next;
    bool blockTakenOver = true;   // every next capture wrote into the replaced capture's block
};

// The benchmark's source pixels are handed over as a Screen capture's are, and stay its own.
void KeepBenchSource(uint8_t*) {}

// The pixel pass with one set of row procedures, on the worker threads or on this thread alone.
void PixelPass(const PixelRowProc* rows, bool threads, int32_t mode, int32_t width, int32_t height)
{
    const TaskLayerRecord layer = TaskLayer;
    if (!threads)
        TaskLayer.run = RunTasksInOrder;
    ConvertPixelRows = rows;
    ConvertPixels(0, 0, width, height, mode);
    Touch(CaptureBuffer.ConvertedPixels);
    ConvertPixelRows = VectorPixelRows;
    TaskLayer = layer;
}

ModeSamples MeasureMode(int32_t mode, int32_t width, int32_t height, int runs, uint8_t* warmTarget)
{
    uint8_t* source = CaptureBuffer.SourcePixels;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    ModeSamples s;
    Settings.OptDefCol = mode;
    ConvertCapture(0, 0, width, height, mode);   // blocks for the pixel pass
    for (int run = 0; run < runs; ++run) {
        double t0 = NowMs();
        std::memcpy(warmTarget, source, bytes);
        Touch(warmTarget);
        double t1 = NowMs();
        PixelPass(VectorPixelRows, true, mode, width, height);
        double t2 = NowMs();
        PixelPass(VectorPixelRows, false, mode, width, height);
        double t2a = NowMs();
        PixelPass(ScalarPixelRows, false, mode, width, height);
        double t3 = NowMs();
        uint8_t* fresh = static_cast<uint8_t*>(std::malloc(bytes));
        if (fresh == nullptr)
            std::abort();
        std::memcpy(fresh, source, bytes);
        Touch(fresh);
        std::free(fresh);
        double t4 = NowMs();
        if (ConvertCapture(0, 0, width, height, mode) != 0)
            std::abort();
        Touch(CaptureBuffer.ConvertedPixels);
        double t5 = NowMs();
        // The next capture of the same screen in the same mode, as the program stores it: a new
        // source handed over, then its conversion, with the capture just made still in the buffer.
        const uint8_t* replaced = CaptureBuffer.ConvertedPixels;
        if (AdoptCaptureSource(width, height, source, KeepBenchSource) != 0)
            std::abort();
        double t6 = NowMs();
        if (CompleteCaptureGrab(32) != 0)
            std::abort();
        Touch(CaptureBuffer.ConvertedPixels);
        double t7 = NowMs();
        if (CaptureBuffer.ConvertedPixels != replaced)
            s.blockTakenOver = false;
        s.copyWarm.push_back(t1 - t0);
        s.vectorPass.push_back(t2 - t1);
        s.vectorAlone.push_back(t2a - t2);
        s.scalarAlone.push_back(t3 - t2a);
        s.copyFresh.push_back(t4 - t3);
        s.rebuild.push_back(t5 - t4);
        s.next.push_back(t7 - t6);
    }
    return s;
}

// Ratio of the medians, and the range of the run-by-run ratios.
struct Ratio {
    double median, low, high;
};

Ratio RatioOf(const std::vector<double>& work, const std::vector<double>& base)
{
    std::vector<double> each;
    for (size_t i = 0; i < work.size(); ++i)
        each.push_back(work[i] / base[i]);
    Spread e = SpreadOf(each);
    return {SpreadOf(work).median / SpreadOf(base).median, e.low, e.high};
}

void PrintRow(const char* what, const std::vector<double>& work, const std::vector<double>& base, double target,
              int* missed)
{
    Spread w = SpreadOf(work);
    Ratio r = RatioOf(work, base);
    const char* verdict = "";
    if (target > 0) {
        verdict = r.median <= target ? "met" : "MISSED";
        if (r.median > target)
            ++*missed;
    }
    std::printf("    %-22s %8.2f %8.2f %8.2f   %5.2fx (%4.2f-%4.2f)  %s\n", what, w.median, w.low, w.high, r.median,
                r.low, r.high, verdict);
}

bool WriteWholeFile(const char* folder, const char* name, const uint8_t* bytes, size_t size)
{
    char path[1024];
    std::snprintf(path, sizeof path, "%s/%s", folder, name);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// The palette as a one-row picture, for a program that maps pixels to the nearest of its colours.
bool WritePalette(const char* folder, const char* name, const PaletteColor* colors, int count)
{
    char header[32];
    int length = std::snprintf(header, sizeof header, "P6\n%d 1\n255\n", count);
    std::vector<uint8_t> picture(header, header + length);
    for (int i = 0; i < count; ++i)
        picture.insert(picture.end(), {colors[i].red, colors[i].green, colors[i].blue});
    return WriteWholeFile(folder, name, picture.data(), picture.size());
}

const char* TextArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = NumberArgument(argc, argv, "--runs", 15);
    const int32_t width = NumberArgument(argc, argv, "--width", 3840);
    const int32_t height = NumberArgument(argc, argv, "--height", 2160);
    const char* pictureFolder = TextArgument(argc, argv, "--pictures");
#if defined(__GLIBC__)
    // A fixed threshold: every large block is mapped afresh and returned on release, as Windows'
    // heap does with large blocks, instead of glibc recycling the last one it saw.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif

    std::printf("%s build, %s row procedures, bands on up to %d threads; %d x %d; %d runs of each step, in turns\n",
#if defined(_WIN32)
                "Win32",
#else
                "host",
#endif
                VectorPixelRows != ScalarPixelRows ? "SSE2" : "scalar", int(MaxTaskThreads), width, height, runs);
    double t0 = NowMs();
    BuildColorCubes();
    std::printf("BuildColorCubes: %.2f ms\n", NowMs() - t0);

    if (pictureFolder != nullptr &&
        (!WritePalette(pictureFolder, "palette16.ppm", Palette16, 16) ||
         !WritePalette(pictureFolder, "palette256.ppm", Palette256, 256))) {
        std::printf("could not write the palettes into %s\n", pictureFolder);
        return 2;
    }
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::vector<uint8_t> screen(bytes), source(bytes);
    std::vector<uint8_t> warmTarget(bytes, 1);
    int missed = 0;
    for (int32_t picture = 0; picture < PictureCount; ++picture) {
        FillPicture(screen.data(), width, height, picture);
        char rawName[32];
        std::snprintf(rawName, sizeof rawName, "%s.bgra", PictureName(picture));
        if (pictureFolder != nullptr && !WriteWholeFile(pictureFolder, rawName, screen.data(), bytes)) {
            std::printf("could not write the picture into %s\n", pictureFolder);
            return 2;
        }
        // The capture buffer keeps rows bottom-up; the source is handed over, as a Screen capture's is.
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(source.data() + size_t(height - 1 - y) * width * 4, screen.data() + size_t(y) * width * 4,
                        size_t(width) * 4);
        if (AdoptCaptureSource(width, height, source.data(), KeepBenchSource) != 0) {
            std::printf("no memory for the source\n");
            return 2;
        }

        std::printf("\n%s picture (ms: median, min, max; ratio of the medians, range of the run-by-run ratios)\n",
                    PictureName(picture));
        for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode) {
            ModeSamples s = MeasureMode(mode, width, height, runs, warmTarget.data());
            std::printf("  \"%s\"\n", ColorModeName(mode));
            PrintRow("memcpy, touched block", s.copyWarm, s.copyWarm, 0, &missed);
            PrintRow("pixel pass", s.vectorPass, s.copyWarm, PixelPassTarget, &missed);
            PrintRow("  one thread", s.vectorAlone, s.copyWarm, 0, &missed);
            PrintRow("  one thread, scalar", s.scalarAlone, s.copyWarm, 0, &missed);
            PrintRow("memcpy, fresh block", s.copyFresh, s.copyFresh, 0, &missed);
            PrintRow("ConvertCapture, fresh", s.rebuild, s.copyFresh, RebuildTarget, &missed);
            PrintRow("  x the pixel pass", s.rebuild, s.vectorPass, 0, &missed);
            PrintRow("next capture", s.next, s.vectorPass, NextTarget, &missed);
            if (!s.blockTakenOver) {
                std::printf("    (a next capture did not take over the replaced capture's block)\n");
                ++missed;
            }
        }
        ClearCapture();
    }
    std::printf("\n'x the pixel pass': the first capture's ConvertCapture into fresh blocks against the pass into\n"
                "touched ones; 'next capture': CompleteCaptureGrab of the next capture of the same screen and mode,\n"
                "whose image takes over the replaced capture's block, against the pass (its page faults avoided)\n");
    std::printf("targets: pixel pass <= %.1fx memcpy (touched), ConvertCapture <= %.1fx memcpy (fresh), the next "
                "capture's conversion <= %.1fx the pixel pass into touched blocks: %s\n",
                PixelPassTarget, RebuildTarget, NextTarget, missed == 0 ? "all met" : "some missed");
    return 0;
}
