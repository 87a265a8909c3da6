// The harness's two-monitor layouts as Windows sees them: both heads, the pointer and the screen on each.
#include "tests/wine/support/wine_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks a two-monitor layout in three ways: the rectangles the system reports, the places the
// pointer can reach, and the pixels a window leaves on the second monitor. SetUp loads the
// expected rectangles before each test, and the tests compare the live system with them edge by
// edge. Right and bottom edges are exclusive throughout, so the last pixel of a monitor or window
// lies one before them.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
    char text[80];
    snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

class TwoMonitors : public ::testing::Test {
protected:
    void SetUp() override {
        expected = wt::LayoutMonitors();
        // A fatal failure in SetUp keeps the test body from running, so the tests may index
        // expected[0] and expected[1] without checking.
        ASSERT_EQ(2u, expected.size()) << "run through run-wine-test --monitors, not '"
                                       << wt::MonitorLayout() << "'";
    }
    // The order matters: index 0 must be the primary monitor and index 1 the second one.
    std::vector<RECT> expected;
};

TEST_F(TwoMonitors, WindowsSeesBothHeadsWhereTheLayoutPutsThem) {
    std::vector<wt::Monitor> seen = wt::Monitors();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(2, GetSystemMetrics(SM_CMONITORS));
    // EnumDisplayMonitors may list them in any order; the primary is the one at (0,0).
    std::sort(seen.begin(), seen.end(), [](const wt::Monitor& a, const wt::Monitor&) { return a.primary; });
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameRect(expected[i], seen[i].area)) << Describe(seen[i].area);
        EXPECT_EQ(i == 0, seen[i].primary);
    }
    RECT all;
    // The smallest rectangle around both heads: (0,0)-(1024,768) with (-800,0)-(0,600) would give
    // (-800,0)-(1024,768).
    UnionRect(&all, &expected[0], &expected[1]);
    EXPECT_TRUE(SameRect(all, wt::VirtualScreen())) << Describe(wt::VirtualScreen());
    // The primary alone is what programs that know one screen see.
    EXPECT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(TwoMonitors, PointerReachesTheCornersOfEachMonitor) {
    // Both ways: from the primary to the second monitor and back.
    for (const RECT& monitor : {expected[0], expected[1], expected[0]}) {
        // The corners are the outermost pixels, hence the -1: a 1024x768 primary ends at
        // (1023,767), and x = 1024 would already be off it.
        const POINT corners[] = {{monitor.left, monitor.top}, {monitor.right - 1, monitor.top},
                                 {monitor.left, monitor.bottom - 1}, {monitor.right - 1, monitor.bottom - 1}};
        for (POINT corner : corners) {
            SCOPED_TRACE(Describe({corner.x, corner.y, corner.x, corner.y}));
            EXPECT_TRUE(wt::MouseMove(corner.x, corner.y));
            MONITORINFO info = {};
            info.cbSize = sizeof info;
            // MONITOR_DEFAULTTONULL makes a corner on no monitor fail here; asking for the nearest
            // monitor would hide a gap in the layout.
            ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(corner, MONITOR_DEFAULTTONULL), &info));
            EXPECT_TRUE(SameRect(monitor, info.rcMonitor));
        }
    }
}

LRESULT CALLBACK PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // All the painting happens in the erase step, whose wParam is the device context; returning 1
    // says the background is done.
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(RGB(200, 40, 90));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The screen's device context reaches the second monitor at its own (negative) coordinates, which is
// where a grab of it reads.
TEST_F(TwoMonitors, ScreenContextShowsAWindowOnTheSecondMonitor) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PaintedProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "HarnessPaintedWnd";
    RegisterClassA(&windowClass);
    const RECT& second = expected[1];
    const int x = second.left + 40, y = second.top + 30;
    // A bare WS_POPUP has no border or caption, so the client area, and with it the colour,
    // reaches the window's corner pixels. Topmost keeps ordinary windows from covering it.
    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "HarnessPaintedWnd", "", WS_POPUP | WS_VISIBLE,
                                  x, y, 120, 80, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    UpdateWindow(window);
    RECT placed;
    GetWindowRect(window, &placed);
    EXPECT_TRUE(SameRect({x, y, x + 120, y + 80}, placed)) << Describe(placed);
    HDC screen = GetDC(nullptr);
    // The colour may reach the screen some time after UpdateWindow, so the middle pixel is polled
    // before the edges are read once.
    EXPECT_TRUE(wt::WaitFor([&] { return GetPixel(screen, x + 60, y + 40) == RGB(200, 40, 90); }, 5000));
    EXPECT_EQ(RGB(200, 40, 90), GetPixel(screen, x, y));
    EXPECT_EQ(RGB(200, 40, 90), GetPixel(screen, x + 119, y + 79));
    // The window is 120x80, so +119,+79 is its last pixel and +120,+80 the first one diagonally
    // outside.
    EXPECT_NE(RGB(200, 40, 90), GetPixel(screen, x + 120, y + 80));
    ReleaseDC(nullptr, screen);
    wt::TakeScreenshot(("monitors-" + wt::MonitorLayout()).c_str());
    DestroyWindow(window);
}

}  // namespace
