// Unit tests of the overlay over the virtual screen: the box it covers, Screen mode's selection, and
// the way between its coordinates and the screen's.
#include "capture/virtual_screen.h"

#include <gtest/gtest.h>

namespace {

MonitorInfo Monitor(ScreenBox area, bool primary = false)
{
    return {area, area, 96, 0, 0, primary};
}

// The primary at (0,0) and a smaller second monitor left of it, lower: the virtual screen starts at -800.
MonitorLayout LeftLayout()
{
    MonitorLayout layout = {};
    AppendMonitor(&layout, Monitor({0, 0, 1024, 768}, true));
    AppendMonitor(&layout, Monitor({-800, 84, 0, 684}));
    return layout;
}

const ScreenBox Primary = {0, 0, 1024, 768};

TEST(OverlayBox, WholeVirtualScreenExceptForScreenModeOnOneMonitor)
{
    const MonitorLayout layout = LeftLayout();
    struct {
        const char* what;
        CaptureMode mode;
        bool allMonitors;
        int32_t x, y;
        ScreenBox box;
    } cases[] = {
        {"rectangle", CaptureMode::Rectangle, false, 10, 10, {-800, 0, 1024, 768}},
        {"window", CaptureMode::Window, false, -10, 100, {-800, 0, 1024, 768}},
        {"screen, pointer on the second", CaptureMode::Screen, false, -10, 100, {-800, 84, 0, 684}},
        {"screen, pointer on the primary", CaptureMode::Screen, false, 0, 700, {0, 0, 1024, 768}},
        {"screen, pointer in a gap", CaptureMode::Screen, false, -400, 10, {-800, 84, 0, 684}},
        {"all monitors", CaptureMode::Screen, true, -10, 100, {-800, 0, 1024, 768}},
        {"all monitors outside Screen mode", CaptureMode::Rectangle, true, -10, 100, {-800, 0, 1024, 768}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.box, CaptureOverlayBox(layout, Primary, c.mode, c.allMonitors, c.x, c.y)) << c.what;
    // No monitor listed: the primary screen the system reports.
    for (CaptureMode mode : {CaptureMode::Rectangle, CaptureMode::Screen})
        EXPECT_EQ(Primary, CaptureOverlayBox(MonitorLayout{}, Primary, mode, false, 5, 5));
}

TEST(ScreenModeSelection, ThePointersMonitorInOverlayCoordinatesInclusive)
{
    const MonitorLayout layout = LeftLayout();
    const ScreenBox overlay = VirtualScreenOf(layout);   // (-800, 0) - (1024, 768)
    EXPECT_EQ((CaptureRect{0, 84, 799, 683}), ScreenModeSelection(layout, overlay, -1, 300, false));
    EXPECT_EQ((CaptureRect{800, 0, 1823, 767}), ScreenModeSelection(layout, overlay, 0, 300, false));
    EXPECT_EQ((CaptureRect{0, 0, 1823, 767}), ScreenModeSelection(layout, overlay, -1, 300, true));
    // On an overlay of that monitor alone, the whole overlay.
    EXPECT_EQ((CaptureRect{0, 0, 799, 599}), ScreenModeSelection(layout, {-800, 84, 0, 684}, -1, 300, false));
    // Nothing listed: the whole overlay.
    EXPECT_EQ((CaptureRect{0, 0, 1023, 767}), ScreenModeSelection(MonitorLayout{}, Primary, 5, 5, false));
}

TEST(OverlayCoordinates, WindowsComeInAndGrabsGoOutThroughTheOrigin)
{
    const MonitorLayout layout = LeftLayout();
    const ScreenBox overlay = VirtualScreenOf(layout);
    // A window on the second monitor, at negative screen coordinates.
    EXPECT_EQ((CaptureRect{300, 184, 500, 284}), ScreenToOverlay({-500, 184, -300, 284}, overlay));
    const CaptureBar grabbed = {300, 184, 200, 100};
    EXPECT_EQ((ScreenBox{-500, 184, -300, 284}), OverlayAreaOnScreen(grabbed, overlay));
    EXPECT_EQ(1, GrabMonitor(layout, overlay, grabbed));
    // Across both: 60 columns on the second, 40 on the primary.
    EXPECT_EQ(1, GrabMonitor(layout, overlay, {740, 100, 100, 50}));
    EXPECT_EQ(0, GrabMonitor(layout, overlay, {760, 100, 100, 50}));
}

}  // namespace
