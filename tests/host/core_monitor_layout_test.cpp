// Unit tests of the virtual-screen arithmetic: monitors of a point or an area, the black outside them,
// windows kept on one monitor at its scale, and the resolution a capture's monitor gives its files.
#include "core/capture_life.h"
#include "core/monitor_layout.h"
#include "core/resolution.h"
#include "core/screen_scale.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Text(const ScreenBox& b)
{
    return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" + std::to_string(b.right) + "," +
           std::to_string(b.bottom) + ")";
}

MonitorInfo Monitor(ScreenBox area, int32_t dpi = 96, bool primary = false, int32_t taskbar = 0)
{
    return {area, {area.left, area.top, area.right, area.bottom - taskbar}, dpi, 0, 0, primary};
}

MonitorLayout Layout(std::initializer_list<MonitorInfo> monitors)
{
    MonitorLayout layout = {};
    for (const MonitorInfo& m : monitors)
        EXPECT_TRUE(AppendMonitor(&layout, m));
    return layout;
}

// Two monitors of different size and scale, the second placed beside the primary as users set them up.
struct TwoHeads {
    const char* name;
    ScreenBox second;
    int32_t primaryDpi, secondDpi;
    ScreenBox virtualScreen;
    ScreenBox spanning;     // a selection across both, more of it on the second monitor
    ScreenBox dialog;       // the adjust dialog's default size at the second's scale, opened there
};

// The primary is 1920 x 1080 at (0,0) with a 40-pixel taskbar; the second has one of 48.
const TwoHeads Layouts[] = {
    // 100 % beside 100 %: 1280 x 1024 to the left, lower than the primary's top.
    {"left 100/100", {-1280, -200, 0, 824}, 96, 96, {-1280, -200, 1920, 1080},
     {-700, 100, 100, 300}, {-1280 + 420, -200 + 328, -1280 + 860, -200 + 648}},
    // 125 % on the second: 440 x 320 grows to 550 x 400.
    {"left 100/125", {-2560, 0, 0, 1440}, 96, 120, {-2560, 0, 1920, 1440},
     {-100, 50, 50, 60}, {-2560 + 1005, 0 + 496, -2560 + 1555, 0 + 896}},
    // 150 % 4K above: 660 x 480.
    {"above 100/150", {-960, -2160, 2880, 0}, 96, 144, {-960, -2160, 2880, 1080},
     {0, -300, 400, 100}, {-960 + 1590, -2160 + 816, -960 + 2250, -2160 + 1296}},
    // 175 %, above and narrower: 770 x 560.
    {"above 150/175", {400, -1200, 2320, 0}, 144, 168, {0, -1200, 2320, 1080},
     {500, -50, 700, 49}, {400 + 575, -1200 + 296, 400 + 1345, -1200 + 856}},
    // 200 % 4K below: 880 x 640.
    {"below 125/200", {0, 1080, 3840, 3240}, 120, 192, {0, 0, 3840, 3240},
     {10, 1000, 20, 1200}, {1480, 1080 + 736, 2360, 1080 + 1376}},
    // 100 % below a 200 % primary, smaller, off to the right.
    {"below 200/100", {1500, 1080, 2524, 1848}, 192, 96, {0, 0, 2524, 1848},
     {1450, 1075, 1650, 1095}, {1500 + 292, 1080 + 200, 1500 + 732, 1080 + 520}},
};

MonitorLayout LayoutOf(const TwoHeads& heads)
{
    return Layout({Monitor({0, 0, 1920, 1080}, heads.primaryDpi, true, 40), Monitor(heads.second, heads.secondDpi, false, 48)});
}

TEST(TwoMonitorLayouts, VirtualScreenPointsAreasAndPlacementAtEachScale)
{
    for (const TwoHeads& heads : Layouts) {
        SCOPED_TRACE(heads.name);
        const MonitorLayout layout = LayoutOf(heads);
        EXPECT_EQ(heads.virtualScreen, VirtualScreenOf(layout)) << Text(VirtualScreenOf(layout));

        // Each monitor's corners belong to it; the pixel past its right or bottom edge does not.
        for (int m = 0; m < 2; ++m) {
            const ScreenBox& area = layout.monitors[m].area;
            EXPECT_EQ(m, MonitorAtPoint(layout, area.left, area.top));
            EXPECT_EQ(m, MonitorAtPoint(layout, area.right - 1, area.bottom - 1));
        }
        EXPECT_EQ(1, MonitorHoldingMost(layout, heads.spanning)) << Text(heads.spanning);
        EXPECT_EQ(0, PrimaryMonitor(layout));

        // The adjust dialog's default size, designed for 96 dpi, at the second monitor's scale,
        // opened there from wherever it was: centred on that monitor's work area.
        const int32_t width = ScaleForScreen(440, heads.secondDpi), height = ScaleForScreen(320, heads.secondDpi);
        const ScreenBox onPrimary = CentreIn(width, height, layout.monitors[0].work);
        const ScreenBox placed = PlaceOnMonitor(onPrimary, layout, 1);
        EXPECT_EQ(heads.dialog, placed) << Text(placed);
        // Opened again on the monitor it is on, it stays where it was.
        EXPECT_EQ(placed, PlaceOnMonitor(placed, layout, 1));
    }
}

TEST(MonitorOfAPoint, GapsAndFarPointsGoToTheNearestMonitor)
{
    // The second monitor left of the primary and lower, leaving gaps above and below it.
    const MonitorLayout layout = Layout({Monitor({0, 0, 1024, 768}, 96, true), Monitor({-800, 84, 0, 684})});
    struct { int32_t x, y; int monitor; } cases[] = {
        {-1, 84, 1},    {0, 84, 0},    {-1, 683, 1},  {-1, 684, 0},   // the edge and the rows under the second
        {-400, 0, 1},   {-10, 0, 0},   {-400, 767, 1},                // gaps: the nearer monitor
        {5000, -5000, 0}, {-5000, 300, 1}, {INT32_MIN, INT32_MAX, 1}, {INT32_MAX, INT32_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.monitor, MonitorAtPoint(layout, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(-1, MonitorAtPoint(MonitorLayout{}, 0, 0));
}

TEST(MonitorOfAnArea, MostPixelsWinTiesGoFirstGapsGoNearest)
{
    const MonitorLayout layout = Layout({Monitor({0, 0, 1024, 768}, 96, true), Monitor({-800, 84, 0, 684})});
    struct { ScreenBox area; int monitor; } cases[] = {
        {{-60, 100, 40, 200}, 1},     // 60 of 100 columns on the second
        {{-40, 100, 60, 200}, 0},
        {{-50, 100, 50, 200}, 0},     // equal shares: the first in order
        {{-50, 0, 50, 100}, 0},       // the second holds only 16 of its rows
        {{-700, 0, -600, 50}, 1},     // in the gap above the second: nearest to its centre
        {{-800, 0, 1024, 768}, 0},    // the whole virtual screen: the primary is the larger
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.monitor, MonitorHoldingMost(layout, c.area)) << Text(c.area);
    EXPECT_EQ(-1, MonitorHoldingMost(MonitorLayout{}, {0, 0, 10, 10}));
}

TEST(MonitorLayoutRecord, HoldsUpToSixteenMonitorsWithPixels)
{
    MonitorLayout layout = {};
    EXPECT_FALSE(AppendMonitor(&layout, Monitor({0, 0, 0, 10})));
    EXPECT_FALSE(AppendMonitor(&layout, Monitor({5, 0, 4, 10})));
    for (int i = 0; i < MaxMonitors; ++i)
        EXPECT_TRUE(AppendMonitor(&layout, Monitor({i * 100, 0, i * 100 + 100, 100})));
    EXPECT_FALSE(AppendMonitor(&layout, Monitor({5000, 0, 5100, 100})));
    EXPECT_EQ(MaxMonitors, layout.count);
    EXPECT_EQ(ScreenBox({0, 0, 1600, 100}), VirtualScreenOf(layout));
    EXPECT_EQ(0, PrimaryMonitor(layout));   // none says so: the first
    EXPECT_EQ(ScreenBox({0, 0, 0, 0}), VirtualScreenOf(MonitorLayout{}));
}

// An image of `box` in the grab's layout (bottom-up, padded rows), every byte 0xAB.
struct Picture {
    ScreenBox box;
    size_t stride;
    std::vector<unsigned char> bytes;
    explicit Picture(ScreenBox b, size_t padding = 0)
        : box(b), stride(size_t(BoxWidth(b)) * 4 + padding), bytes(stride * size_t(BoxHeight(b)), 0xAB) {}
    const unsigned char* At(int32_t x, int32_t y) const
    {
        return &bytes[size_t(box.bottom - 1 - y) * stride + size_t(x - box.left) * 4];
    }
};

bool OnAMonitor(const MonitorLayout& layout, int32_t x, int32_t y)
{
    for (int i = 0; i < layout.count; ++i) {
        const ScreenBox& a = layout.monitors[i].area;
        if (x >= a.left && x < a.right && y >= a.top && y < a.bottom)
            return true;
    }
    return false;
}

void ExpectBlackExactlyOutside(const MonitorLayout& layout, const Picture& picture, int64_t reported)
{
    int64_t black = 0;
    for (int32_t y = picture.box.top; y < picture.box.bottom; ++y)
        for (int32_t x = picture.box.left; x < picture.box.right; ++x) {
            const unsigned char* p = picture.At(x, y);
            const bool isBlack = p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0;
            const bool isKept = p[0] == 0xAB && p[1] == 0xAB && p[2] == 0xAB && p[3] == 0xAB;
            ASSERT_TRUE(OnAMonitor(layout, x, y) ? isKept : isBlack) << x << "," << y;
            black += isBlack;
        }
    EXPECT_EQ(black, reported);
    // Row padding is not image and stays as it was.
    for (size_t row = 0; row < size_t(BoxHeight(picture.box)); ++row)
        for (size_t i = size_t(BoxWidth(picture.box)) * 4; i < picture.stride; ++i)
            ASSERT_EQ(0xAB, picture.bytes[row * picture.stride + i]);
}

TEST(OutsideTheMonitors, PixelsInTheGapsAreBlackAndOnlyThose)
{
    // Small monitors, so every pixel is checked: the second left and lower, a third above and
    // overlapping the primary (a duplicated display), a fourth apart to the right.
    const MonitorLayout layout = Layout({Monitor({0, 0, 16, 12}, 96, true), Monitor({-8, 3, 0, 9}),
                                         Monitor({4, -5, 12, 2}), Monitor({20, 4, 24, 8})});
    const ScreenBox boxes[] = {
        VirtualScreenOf(layout),   // everything: every kind of gap
        {-6, 0, 3, 12},            // across the edge between the first two
        {12, -5, 22, 6},           // the top right: gaps above, right and between
        {-8, -5, -1, 2},           // in a gap only: all black
        {1, 1, 15, 11},            // inside the primary: untouched
    };
    for (const ScreenBox& box : boxes) {
        SCOPED_TRACE(Text(box));
        for (size_t padding : {size_t(0), size_t(8)}) {
            Picture picture(box, padding);
            const int64_t count = BlackenOutsideMonitors(layout, box, picture.bytes.data(), picture.stride);
            ExpectBlackExactlyOutside(layout, picture, count);
        }
    }
}

TEST(OutsideTheMonitors, AnImageOnOneMonitorOrOfNoSizeIsLeftAlone)
{
    const MonitorLayout layout = Layout({Monitor({0, 0, 1024, 768}, 96, true), Monitor({-800, 84, 0, 684})});
    Picture whole({-800, 84, 0, 684});
    EXPECT_EQ(0, BlackenOutsideMonitors(layout, whole.box, whole.bytes.data(), whole.stride));
    EXPECT_EQ(std::vector<unsigned char>(whole.bytes.size(), 0xAB), whole.bytes);
    unsigned char untouched = 0xAB;
    EXPECT_EQ(0, BlackenOutsideMonitors(layout, {5, 5, 5, 9}, &untouched, 0));
    EXPECT_EQ(0, BlackenOutsideMonitors(layout, {5, 9, 6, 5}, &untouched, 0));
    EXPECT_EQ(0xAB, untouched);
}

TEST(WindowPlacement, KeptInsideTheWorkAreaWithoutResizing)
{
    const ScreenBox work = {-800, 84, 0, 636};   // 800 x 552
    struct { ScreenBox window, placed; } cases[] = {
        {{-700, 100, -300, 400}, {-700, 100, -300, 400}},    // inside: stays
        {{-100, 500, 200, 700}, {-300, 436, 0, 636}},        // out right and below: pushed back
        {{-900, 50, -500, 150}, {-800, 84, -400, 184}},      // out left and above
        {{-500, 0, 500, 600}, {-800, 84, 200, 684}},         // larger than the work area: its top left corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, MoveInside(c.window, work)) << Text(c.window);
    EXPECT_EQ(ScreenBox({-600, 210, -200, 510}), CentreIn(400, 300, work));
    EXPECT_EQ(ScreenBox({-800, 84, 100, 784}), CentreIn(900, 700, work));
}

TEST(WindowPlacement, OpensOnTheTargetMonitorUnlessMostlyThereAlready)
{
    const MonitorLayout layout = Layout({Monitor({0, 0, 1024, 768}, 96, true, 30), Monitor({-800, 84, 0, 684}, 96, false, 48)});
    struct { ScreenBox window; int target; ScreenBox placed; } cases[] = {
        {{100, 100, 500, 400}, 1, {-600, 210, -200, 510}},    // on the primary: centred on the second
        {{-300, 100, 100, 400}, 1, {-400, 100, 0, 400}},      // mostly on the second: kept, moved inside
        {{-300, 100, 100, 400}, 0, {312, 219, 712, 519}},     // mostly on the second, wanted on the primary
        {{800, 600, 1200, 900}, 0, {624, 438, 1024, 738}},    // partly off the primary: pushed into its work area
        {{100, 100, 500, 400}, 2, {100, 100, 500, 400}},      // no such monitor: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, PlaceOnMonitor(c.window, layout, c.target)) << Text(c.window) << " to " << c.target;
}

class CaptureMonitorResolution : public ::testing::Test {
protected:
    void SetUp() override { saved = Settings; }
    void TearDown() override
    {
        Settings = saved;
        CaptureScreen = CaptureGeometry{};
    }
    SettingsRecord saved;
};

TEST_F(CaptureMonitorResolution, ReportedSizeOfASecondMonitorOtherwiseTheOptionsRow)
{
    struct Case {
        const char* name;
        MonitorInfo monitor;
        int32_t optMon;
        int32_t horizontal, vertical;
    } cases[] = {
        // The primary keeps the Options page's size whatever Windows reports: 1024 px on 32 cm.
        {"primary, 17-inch row", {{0, 0, 1024, 768}, {}, 96, 345, 259, true}, 4, 3200, 3200},
        {"primary, Ignore", {{0, 0, 1024, 768}, {}, 96, 345, 259, true}, 0, 0, 0},
        // A second monitor that reports 597 x 336 mm: 3840 px over 59.7 cm, 2160 over 33.6.
        {"second, reported", {{-3840, 0, 0, 2160}, {}, 144, 597, 336, false}, 4, 6432, 6428},
        {"second, reported, Ignore", {{-3840, 0, 0, 2160}, {}, 144, 597, 336, false}, 0, 6432, 6428},
        // Nothing (or nonsense) reported: the Options row stands for it too, with its own pixels.
        {"second, none", {{-800, 84, 0, 684}, {}, 96, 0, 0, false}, 4, 2500, 2500},
        {"second, one side", {{-800, 84, 0, 684}, {}, 96, 300, 0, false}, 4, 2500, 2500},
        {"second, negative", {{-800, 84, 0, 684}, {}, 96, -300, -200, false}, 4, 2500, 2500},
        {"second, beyond reason", {{-800, 84, 0, 684}, {}, 96, 10001, 9000, false}, 4, 2500, 2500},
        {"second, 1 mm", {{-800, 84, 0, 684}, {}, 96, 1, 1, false}, 4, 800000, 600000},
        // 2^31 - 1 pixels over 1 mm is beyond an int32: no resolution, as for a row.
        {"second, overflow", {{INT32_MIN, 0, -1, 1000}, {}, 96, 1, 1000, false}, 4, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings.OptMon = c.optMon;
        CaptureScreen = GeometryOfMonitor(c.monitor);
        EXPECT_EQ(BoxWidth(c.monitor.area), CaptureScreenWidth());
        EXPECT_EQ(BoxHeight(c.monitor.area), CaptureScreenHeight());
        int32_t horizontal = -1, vertical = -1;
        CaptureResolution(&horizontal, &vertical);
        EXPECT_EQ(c.horizontal, horizontal);
        EXPECT_EQ(c.vertical, vertical);
    }
}

TEST_F(CaptureMonitorResolution, ReportedSizeReplacesTheRowForThePrintToo)
{
    const MonitorInfo second = {{-800, 84, 0, 684}, {}, 96, 280, 210, false};
    CaptureScreen = GeometryOfMonitor(second);
    float width = 0, height = 0;
    CaptureMonitorSize(4, &width, &height);
    EXPECT_FLOAT_EQ(28.0f, width);
    EXPECT_FLOAT_EQ(21.0f, height);
    const MonitorInfo primary = {{0, 0, 1024, 768}, {}, 96, 280, 210, true};
    CaptureScreen = GeometryOfMonitor(primary);
    CaptureMonitorSize(4, &width, &height);
    EXPECT_FLOAT_EQ(32.0f, width);
    EXPECT_FLOAT_EQ(24.0f, height);
}

}  // namespace
