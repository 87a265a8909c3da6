// Timings of a whole-screen capture inside the process, each replacing the one before as a user's
// next capture does: the screen copy the overlay takes, the grab into the capture buffer, the
// conversion to each colour mode and the bitmap file write, with the file system's calls timed
// apart from the program's own work. With
// --peak MODE instead: the peak working set of one capture in that colour mode (one process per
// mode, since the peak is the process's); --peak MODE --next: of a capture replacing one of the
// same screen and mode.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/wine/screen_pattern.h"
#include "capture/frozen_screen.h"
#include "capture/grab.h"
#include "capture/selection.h"
#include "capture/virtual_screen.h"
#include "core/bitmap_file.h"
#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/file_io.h"
#include "core/resolution.h"
#include "settings/settings.h"

namespace {

enum Step {
    StepFreeze, StepRead, StepConvert, StepRelease, StepWrite, StepFileCalls, StepCreate, StepWriteCalls,
    StepFlush, StepMove, StepOtherCalls, StepOwn, StepTotal, StepCount
};
const char* const StepNames[StepCount] = {
    "screen copy (FreezeScreen)",
    "grab (ReadSelectionIntoSource)",
    "conversion (CompleteCaptureGrab)",
    "  of it: the last copy's release",
    "WriteBitmapFile",
    "  of it: the file system's calls",
    "    temporary file (Find*, CreateFile)",
    "    WriteFile",
    "    FlushFileBuffers",
    "    MoveFileEx",
    "    attributes, type, close",
    "the program's own share",
    "total",
};

const double TargetMs = 50.0;
const double OwnShareTargetMs = 5.0;

// The time spent inside the platform's file calls, by kind: the file layer's procedures are
// wrapped, so the writer runs exactly as in the program and its own work is what remains.
FileLayerRecord PlatformFiles;
double FileCallMs[StepCount];

template <int Kind, typename Call>
auto Timed(Call call)
{
    const double start = NowMs();
    auto result = call();
    FileCallMs[Kind] += NowMs() - start;
    return result;
}

OutputFile TimedCreateTemp(const char* folder, char* temp, uint32_t size)
{
    return Timed<StepCreate>([&] { return PlatformFiles.createTemp(folder, temp, size); });
}
bool TimedOnDisk(OutputFile file)
{
    return Timed<StepOtherCalls>([&] { return PlatformFiles.onDisk(file); });
}
uint32_t TimedWrite(OutputFile file, const void* bytes, uint32_t count)
{
    return Timed<StepWriteCalls>([&] { return PlatformFiles.write(file, bytes, count); });
}
bool TimedFlush(OutputFile file)
{
    return Timed<StepFlush>([&] { return PlatformFiles.flush(file); });
}
void TimedClose(OutputFile file)
{
    Timed<StepOtherCalls>([&] { PlatformFiles.close(file); return 0; });
}
bool TimedMove(const char* from, const char* to, bool replace)
{
    return Timed<StepMove>([&] { return PlatformFiles.move(from, to, replace); });
}
void TimedRemove(const char* path)
{
    Timed<StepOtherCalls>([&] { PlatformFiles.remove(path); return 0; });
}
bool TimedReadOnly(const char* path)
{
    return Timed<StepOtherCalls>([&] { return PlatformFiles.readOnly(path); });
}

void TimeFileCalls()
{
    PlatformFiles = FileLayer;
    FileLayer.createTemp = TimedCreateTemp;
    FileLayer.onDisk = TimedOnDisk;
    FileLayer.write = TimedWrite;
    FileLayer.flush = TimedFlush;
    FileLayer.close = TimedClose;
    FileLayer.move = TimedMove;
    FileLayer.remove = TimedRemove;
    FileLayer.readOnly = TimedReadOnly;
}

// The replaced capture's screen copy goes inside CompleteCaptureGrab (GDI's DeleteObject of its
// section): timed apart as the platform's, through the capture's own release procedure.
void (*PlatformRelease)(uint8_t* pixels) = nullptr;
double ReleaseMs = 0;

void TimedRelease(uint8_t* pixels)
{
    const double start = NowMs();
    PlatformRelease(pixels);
    ReleaseMs += NowMs() - start;
}

// One capture as a hot-key in Screen mode makes it, less the fixed waits: the screen copied, the
// Selection grabbed and converted, replacing the capture before it, the file written.
// A rectangle (inclusive corners) stands for a selection dragged out in Rectangle mode, which the
// grab reads through a partial-width copy; without one the whole screen is taken.
bool CaptureOnce(const char* path, double times[StepCount], bool check, const CaptureRect* rectangle)
{
    CaptureScreen = CaptureGeometry{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, 0, 0};
    ResetCaptureState(CaptureMode::Screen, CaptureScreenWidth(), CaptureScreenHeight());
    if (rectangle != nullptr)
        Selection = *rectangle;
    if (CaptureBuffer.SourceRelease != nullptr && CaptureBuffer.SourceRelease != TimedRelease) {
        PlatformRelease = CaptureBuffer.SourceRelease;
        CaptureBuffer.SourceRelease = TimedRelease;
    }
    ReleaseMs = 0;
    for (double& ms : FileCallMs)
        ms = 0;

    double t0 = NowMs();
    OverlayBox = CaptureScreen.screen;
    bool frozen = FreezeScreen(OverlayBox) == ScreenFrozen;
    double t1 = NowMs();
    int bits = 0;
    int read = ReadSelectionIntoSource(&bits);
    double t2 = NowMs();
    int converted = read == 0 ? CompleteCaptureGrab(bits) : -9;
    double t3 = NowMs();
    int written = converted == 0 ? WriteBitmapFile(path).code : -9;
    double t4 = NowMs();
    ReleaseFrozenScreen();

    for (int s = 0; s < StepCount; ++s)
        times[s] = FileCallMs[s];
    times[StepFreeze] = t1 - t0;
    times[StepRead] = t2 - t1;
    times[StepConvert] = t3 - t2;
    times[StepRelease] = ReleaseMs;
    times[StepWrite] = t4 - t3;
    times[StepFileCalls] = times[StepCreate] + times[StepWriteCalls] + times[StepFlush] + times[StepMove] +
                           times[StepOtherCalls];
    times[StepOwn] = times[StepRead] + times[StepConvert] - times[StepRelease] + times[StepWrite] - times[StepFileCalls];
    times[StepTotal] = t4 - t0;
    if (!frozen || read != 0 || converted != 0 || written != 0) {
        std::printf("capture failed: screen copy %s, grab %d, conversion %d, write %d\n",
                    frozen ? "made" : "not made", read, converted, written);
        return false;
    }
    if (check && rectangle == nullptr && !SourceShowsPattern(CaptureScreenWidth(), CaptureScreenHeight())) {
        std::printf("the grabbed image is not the pattern on the screen\n");
        return false;
    }
    return true;
}

struct ModeFigures {
    double total, own;   // medians; total negative when a capture failed
};

// With --first every capture is the first after start: the buffer is cleared before it, so its
// blocks are all fresh (the baseline of a next capture).
bool FirstCaptures = false;

// Runs the capture warmups + runs times with OptDefCol = defaultMode and prints each step's spread.
// Each capture replaces the one before, as a user's next capture does; the first (a warm-up)
// finds none of its mode.
ModeFigures BenchMode(int defaultMode, const char* path, int warmups, int runs, const CaptureRect* rectangle)
{
    Settings.OptDefCol = defaultMode;
    ClearCapture();
    std::vector<double> samples[StepCount];
    for (int i = 0; i < warmups + runs; ++i) {
        if (FirstCaptures)
            ClearCapture();
        double times[StepCount];
        if (!CaptureOnce(path, times, i == 0, rectangle))
            return ModeFigures{-1, -1};
        if (i >= warmups)
            for (int s = 0; s < StepCount; ++s)
                samples[s].push_back(times[s]);
    }
    if (rectangle != nullptr)
        std::printf("\nRectangle %d x %d at (%d, %d),", rectangle->right - rectangle->left + 1,
                    rectangle->bottom - rectangle->top + 1, rectangle->left, rectangle->top);
    std::printf("\nOptDefCol %d \"%s\" -> %s (%d bits)\n", defaultMode, ColorModeName(defaultMode),
                ColorModeName(CaptureBuffer.CurrentMode), ColorModeBits(CaptureBuffer.CurrentMode));
    std::printf("  %-40s %9s %9s %9s\n", "step (ms)", "min", "median", "max");
    for (int s = 0; s < StepCount; ++s) {
        const Spread spread = SpreadOf(samples[s]);
        std::printf("  %-40s %9.2f %9.2f %9.2f\n", StepNames[s], spread.low, spread.median, spread.high);
    }
    return ModeFigures{SpreadOf(samples[StepTotal]).median, SpreadOf(samples[StepOwn]).median};
}

struct Memory {
    double workingSet, peak;   // MiB
};

Memory MemoryNow()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return Memory{counters.WorkingSetSize / 1048576.0, counters.PeakWorkingSetSize / 1048576.0};
}

// One whole-screen capture in `mode` (the screen copy, the grab, the conversion; no file): how far
// the working set rose above where it stood before, against the capture's own images. With `next`
// a capture of the same screen and mode is in the buffer before it, as for a user's next capture.
int MeasurePeak(int mode, bool next)
{
    Settings.OptDefCol = mode;
    ClearCapture();
    CaptureScreen = CaptureGeometry{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, 0, 0};
    ResetCaptureState(CaptureMode::Screen, CaptureScreenWidth(), CaptureScreenHeight());
    OverlayBox = CaptureScreen.screen;
    if (next) {
        int bits = 0;
        bool taken = FreezeScreen(OverlayBox) == ScreenFrozen && ReadSelectionIntoSource(&bits) == 0 &&
                     CompleteCaptureGrab(bits) == 0;
        ReleaseFrozenScreen();
        if (!taken) {
            std::printf("the capture before could not be taken\n");
            return 1;
        }
        ResetCaptureState(CaptureMode::Screen, CaptureScreenWidth(), CaptureScreenHeight());
    }
    const uint8_t* replaced = CaptureBuffer.ConvertedPixels;
    const Memory before = MemoryNow();
    bool frozen = FreezeScreen(OverlayBox) == ScreenFrozen;
    const Memory frozenAt = MemoryNow();
    int bits = 0;
    int read = frozen ? ReadSelectionIntoSource(&bits) : -9;
    int converted = read == 0 ? CompleteCaptureGrab(bits) : -9;
    ReleaseFrozenScreen();
    const Memory after = MemoryNow();
    if (!frozen || read != 0 || converted != 0) {
        std::printf("capture failed: screen copy %s, grab %d, conversion %d\n", frozen ? "made" : "not made", read, converted);
        return 1;
    }
    const double source = double(SourceWidth()) * SourceHeight() * 4 / 1048576.0;
    const double image = LoadInfoHeader(CaptureBuffer.ConvertedInfo).imageSize / 1048576.0;
    const double rise = after.peak - before.workingSet;
    std::printf("%s", next ? (CaptureBuffer.ConvertedPixels == replaced ? "next capture, the block taken over; "
                                                                        : "next capture, a new block; ")
                           : "");
    std::printf("peak working set, %s: %.1f MiB before, peak %.1f MiB (%.1f before; %.1f after the screen copy), "
                "%.1f MiB after; rise %.1f MiB = %.2fx the source (%.1f MiB) and converted image (%.1f MiB); target 1.3x %s\n",
                ColorModeName(CaptureBuffer.CurrentMode), before.workingSet, after.peak, before.peak, frozenAt.workingSet,
                after.workingSet, rise, rise / (source + image), source, image, rise / (source + image) <= 1.3 ? "met" : "missed");
    if (before.peak >= after.peak)
        std::printf("  (the peak before the capture was not passed: the rise is at most this)\n");
    ClearCapture();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int warmups = NumberArgument(argc, argv, "--warmups", 2);
    const int runs = NumberArgument(argc, argv, "--runs", 21);


    // As at start-up: the lookup cubes are built once, before any conversion.
    BuildColorCubes();
    Settings.OptCapMode = int32_t(CaptureMode::Screen);

    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (!ShowScreenPattern(width, height)) {
        std::printf("could not show the pattern window\n");
        return 2;
    }

    char path[MAX_PATH + 32];
    DWORD length = GetTempPathA(MAX_PATH, path);
    if (length == 0 || length > MAX_PATH) {
        std::printf("no temporary folder\n");
        return 2;
    }
    std::strcat(path, "PictroveBench.BMP");

    const int peakMode = NumberArgument(argc, argv, "--peak", 0);
    if (peakMode != 0) {
        bool next = false;
        for (int i = 1; i < argc; ++i)
            next = next || std::strcmp(argv[i], "--next") == 0;
        int status = MeasurePeak(peakMode, next);
        CloseScreenPattern();
        return status;
    }

    for (int i = 1; i < argc; ++i)
        FirstCaptures = FirstCaptures || std::strcmp(argv[i], "--first") == 0;
    HDC screen = GetDC(0);
    std::printf("Screen %d x %d, %d bits per pixel; %d runs after %d warm-ups; file %s; %s\n", width, height,
                GetDeviceCaps(screen, BITSPIXEL), runs, warmups, path,
                FirstCaptures ? "every capture the first (the buffer cleared before it)" : "each capture replacing the one before");
    ReleaseDC(0, screen);

    TimeFileCalls();
    ModeFigures original = {};
    int status = 0;
    for (int mode = ModeOriginal; mode < ColorModeCount; ++mode) {
        ModeFigures figures = BenchMode(mode, path, warmups, runs, nullptr);
        if (figures.total < 0) {
            status = 1;
            break;
        }
        if (mode == ModeOriginal)
            original = figures;
    }
    // The middle two thirds of the screen, as a dragged rectangle.
    const CaptureRect middle = {width / 6, height / 6, width - width / 6 - 1, height - height / 6 - 1};
    if (status == 0 && BenchMode(ModeOriginal, path, warmups, runs, &middle).total < 0)
        status = 1;
    ClearCapture();
    DeleteFileA(path);
    CloseScreenPattern();
    if (status == 0) {
        std::printf("\n'the program's own share': the grab, the conversion less the last copy's release, and\n"
                    "WriteBitmapFile less the file system's calls\n");
        std::printf("median total with OptDefCol 0: %.2f ms; target %.0f ms %s\n", original.total, TargetMs,
                    original.total <= TargetMs ? "met" : "missed");
        std::printf("the program's own share with OptDefCol 0: %.2f ms; target %.0f ms %s\n", original.own,
                    OwnShareTargetMs, original.own <= OwnShareTargetMs ? "met" : "missed");
    }
    return status;
}
