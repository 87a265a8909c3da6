// Grab and conversion of one monitor of a two-monitor desktop (3840x2160 beside 1920x1080) against
// the same of a single 3840x2160 monitor, in the same run: as Screen mode takes it (the pointer's
// monitor alone is frozen), and dragged out as a rectangle over the whole virtual screen's copy.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/wine/screen_pattern.h"
#include "capture/frozen_screen.h"
#include "capture/grab.h"
#include "capture/selection.h"
#include "capture/virtual_screen.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "settings/settings.h"

namespace {

MonitorInfo Monitor(ScreenBox area, bool primary)
{
    return {area, area, 96, 0, 0, primary};
}

// The overlay's state for a desktop of these monitors, with the pointer on the first, and a
// Selection of all of the first monitor: as Screen mode makes it, or dragged out in Rectangle mode
// over the whole virtual screen's copy.
bool OpenOver(const MonitorLayout& layout, CaptureMode mode)
{
    OverlayMonitors = layout;
    const ScreenBox& first = layout.monitors[0].area;
    OverlayBox = CaptureOverlayBox(layout, first, mode, false, first.left + 10, first.top + 10);
    if (FreezeScreen(OverlayBox) != ScreenFrozen)
        return false;
    BlackenFrozenOutside(layout);
    ResetCaptureState(CaptureMode::Screen, OverlayWidth(), OverlayHeight());
    Selection = ScreenModeSelection(layout, OverlayBox, first.left + 10, first.top + 10, false);
    return true;
}

// One grab and conversion of the Selection, as GrabSelection does it after the marks; its time.
double GrabOnce()
{
    ClearCapture();
    const double start = NowMs();
    int bits = 0;
    if (ReadSelectionIntoSource(&bits) != 0 || CompleteCaptureGrab(bits) != 0)
        return -1;
    const double took = NowMs() - start;
    // The grab of the other layout must be the same monitor's pixels, or the two would not compare.
    return SourceWidth() == 3840 && SourceHeight() == 2160 ? took : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int warmups = NumberArgument(argc, argv, "--warmups", 2);
    const int runs = NumberArgument(argc, argv, "--runs", 21);
    BuildColorCubes();
    Settings.OptCapMode = int32_t(CaptureMode::Screen);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (width < 3840 || height < 2160) {
        std::printf("needs a display of at least 3840 x 2160 (PICTROVE_DESKTOP), not %d x %d\n", width, height);
        return 2;
    }
    if (!ShowScreenPattern(width, height)) {
        std::printf("could not show the pattern window\n");
        return 2;
    }
    MonitorLayout single = {}, pair = {};
    AppendMonitor(&single, Monitor({0, 0, 3840, 2160}, true));
    AppendMonitor(&pair, Monitor({0, 0, 3840, 2160}, true));
    AppendMonitor(&pair, Monitor({3840, 0, 5760, 1080}, false));
    const MonitorLayout* layouts[3] = {&single, &pair, &pair};
    const CaptureMode modes[3] = {CaptureMode::Screen, CaptureMode::Screen, CaptureMode::Rectangle};
    const char* names[3] = {"one 3840x2160 monitor", "3840x2160 of 3840x2160 + 1920x1080",
                            "the same dragged out over both"};

    int status = 0;
    for (int mode : {ModeOriginal, ModeGrayscale, Mode8Bit}) {
        Settings.OptDefCol = mode;
        std::vector<double> samples[3];
        // Alternating, so that a change of load on the machine falls on both alike.
        for (int i = 0; i < warmups + runs && status == 0; ++i)
            for (int which = 0; which < 3; ++which) {
                if (!OpenOver(*layouts[which], modes[which])) {
                    std::printf("no frozen copy of %s\n", names[which]);
                    status = 1;
                    break;
                }
                const double ms = GrabOnce();
                ReleaseFrozenScreen();
                if (ms < 0) {
                    std::printf("grab of %s failed\n", names[which]);
                    status = 1;
                    break;
                }
                if (i >= warmups)
                    samples[which].push_back(ms);
            }
        if (status != 0)
            break;
        const Spread one = SpreadOf(samples[0]);
        std::printf("OptDefCol %d \"%s\": grab and conversion, ms (min / median / max)\n", mode, ColorModeName(mode));
        std::printf("  %-40s %8.2f %8.2f %8.2f\n", names[0], one.low, one.median, one.high);
        for (int which = 1; which < 3; ++which) {
            const Spread other = SpreadOf(samples[which]);
            std::printf("  %-40s %8.2f %8.2f %8.2f   %.2fx\n", names[which], other.low, other.median, other.high,
                        other.median / one.median);
        }
    }
    ClearCapture();
    CloseScreenPattern();
    return status;
}
