// Page layout of a print: margins against the border, the box, the three sizes, no-clip, the nine positions, the clip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "actions/print_layout.h"
#include "settings/settings.h"

namespace {

// A 600 dpi printer, an A4-like sheet of 4960 x 7016 pixels with a 100-pixel border left and top.
const PrinterDeviceValues Sheet600 = {600, 600, 100, 100, 4960, 7016};

class PrintLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Settings;
        Settings = DefaultSettings;
        Settings.PrtMrgTop = Settings.PrtMrgLft = Settings.PrtMrgBtm = Settings.PrtMrgRgt = 1.0f;
        Settings.OptMon = 4;  // 32 x 24 cm
        Settings.PrtSize = 0;
        Settings.PrtZoom = 100;
        Settings.PrtPos = 0;
        Settings.PrtNoClip = 0;
    }
    void TearDown() override { Settings = saved; }

    // The image of 512 x 384 pixels taken from a 1024 x 768 screen, unless told otherwise.
    PrintLayout Layout(int32_t w = 512, int32_t h = 384) { return ComputePrintLayout(Sheet600, 1024, 768, w, h); }

    SettingsRecord saved;
};

TEST_F(PrintLayoutTest, BoxAndClipInsideOneCentimetreMargins)
{
    PrintLayout layout = Layout();
    EXPECT_NEAR(layout.top, 236.22, 0.005);
    EXPECT_NEAR(layout.left, 236.22, 0.005);
    EXPECT_NEAR(layout.x0, 136.22, 0.005);
    EXPECT_NEAR(layout.y0, 136.22, 0.005);
    EXPECT_NEAR(layout.boxW, 4487.56, 0.005);
    EXPECT_NEAR(layout.boxH, 6543.56, 0.005);
    EXPECT_EQ(layout.clipLeft, 136);
    EXPECT_EQ(layout.clipTop, 136);
    EXPECT_EQ(layout.clipRight, 4623);
    EXPECT_EQ(layout.clipBottom, 6679);
    // Margins that clear the border are left as they were.
    EXPECT_EQ(Settings.PrtMrgTop, 1.0f);
    EXPECT_EQ(Settings.PrtMrgRgt, 1.0f);
}

TEST_F(PrintLayoutTest, ScreenSizeIsTheSizeOnTheMonitor)
{
    PrintLayout layout = Layout();
    EXPECT_NEAR(layout.destW, 3779.53, 0.005);
    EXPECT_NEAR(layout.destH, 2834.65, 0.005);
    EXPECT_EQ(layout.drawW, 3779);  // 16 cm at 600 dpi
    EXPECT_EQ(layout.drawH, 2834);  // 12 cm
}

struct PositionCase {
    int32_t pos;
    int32_t x, y;
};

// Corners and middles of the box for the 3779.53 x 2834.65 print: left 136, centre 490, right 844;
// top 136, middle 1990, bottom 3845.
const PositionCase Positions[] = {
    {0, 136, 136}, {1, 490, 136}, {2, 844, 136},
    {3, 136, 1990}, {4, 490, 1990}, {5, 844, 1990},
    {6, 136, 3845}, {7, 490, 3845}, {8, 844, 3845},
    // Never stored by the Print page: the top left, never a position outside the box.
    {9, 136, 136}, {-1, 136, 136}, {-7, 136, 136}, {1000, 136, 136},
};

TEST_F(PrintLayoutTest, NinePositionsInsideTheMargins)
{
    for (const PositionCase& c : Positions) {
        Settings.PrtPos = c.pos;
        PrintLayout layout = Layout();
        EXPECT_EQ(layout.drawX, c.x) << "PrtPos " << c.pos;
        EXPECT_EQ(layout.drawY, c.y) << "PrtPos " << c.pos;
        EXPECT_EQ(layout.drawW, 3779) << "PrtPos " << c.pos;
    }
}

struct SizeCase {
    const char* what;
    int32_t prtSize, zoom, noClip, imageW, imageH;
    int32_t drawW, drawH;
};

const SizeCase Sizes[] = {
    {"fit page widens to the box", 1, 100, 0, 512, 384, 4487, 3365},
    {"fit page of a tall image stops at the box height", 1, 100, 0, 100, 768, 852, 6543},
    {"zoom 50", 2, 50, 0, 512, 384, 1889, 1417},
    {"zoom 200", 2, 200, 0, 512, 384, 7559, 5669},
    {"zoom is ignored at screen size", 0, 50, 0, 512, 384, 3779, 2834},
    {"size never stored by the page prints at screen size", 3, 50, 0, 512, 384, 3779, 2834},
    {"negative size prints at screen size", -1, 50, 0, 512, 384, 3779, 2834},
    {"whole screen without no-clip is drawn larger than the box", 0, 100, 0, 1024, 768, 7559, 5669},
    {"whole screen with no-clip shrinks to the box width", 0, 100, 1, 1024, 768, 4487, 3365},
    {"no-clip never enlarges", 0, 100, 1, 512, 384, 3779, 2834},
    {"no-clip of a tall image inside the box stays", 0, 100, 1, 100, 768, 738, 5669},
    {"no-clip of a tall zoomed image shrinks to the box height", 2, 200, 1, 100, 768, 852, 6543},
    {"no-clip after a zoom", 2, 300, 1, 512, 384, 4487, 3365},
    {"any non-zero flag means no clipping", 0, 100, 7, 1024, 768, 4487, 3365},
};

TEST_F(PrintLayoutTest, PrintSizesAndNoClip)
{
    for (const SizeCase& c : Sizes) {
        Settings.PrtSize = c.prtSize;
        Settings.PrtZoom = c.zoom;
        Settings.PrtNoClip = c.noClip;
        PrintLayout layout = Layout(c.imageW, c.imageH);
        EXPECT_EQ(layout.drawW, c.drawW) << c.what;
        EXPECT_EQ(layout.drawH, c.drawH) << c.what;
        // Whatever the size, the clip stays the box.
        EXPECT_EQ(layout.clipRight, 4623) << c.what;
    }
}

TEST_F(PrintLayoutTest, WholeScreenUnclippedKeepsItsExactSize)
{
    PrintLayout layout = Layout(1024, 768);
    EXPECT_NEAR(layout.destW, 7559.06, 0.005);
    EXPECT_NEAR(layout.destH, 5669.29, 0.005);
    // Centred, it starts left of the box; the clip keeps it out of the margins.
    Settings.PrtPos = 4;
    layout = Layout(1024, 768);
    EXPECT_LT(layout.x, layout.x0);
    EXPECT_EQ(layout.drawX, TruncateToInt(136.2204724 + (4487.5590551 - 7559.0551181) * 0.5));
}

TEST_F(PrintLayoutTest, MarginsBelowTheBorderAreRaisedAndWrittenBack)
{
    Settings.PrtMrgTop = 0.2f;   // 47.24 pixels against a 100-pixel border
    Settings.PrtMrgBtm = 0.0f;
    Settings.PrtMrgLft = 0.5f;   // 118.11: clears the border, stays
    Settings.PrtMrgRgt = 0.4f;   // 94.49: raised
    PrintLayout layout = Layout();
    EXPECT_EQ(layout.top, 100.0);
    EXPECT_EQ(layout.bottom, 100.0);
    EXPECT_NEAR(layout.left, 118.11, 0.005);
    EXPECT_EQ(layout.right, 100.0);
    EXPECT_EQ(Settings.PrtMrgTop, static_cast<float>(100 * 2.54 / 600));
    EXPECT_NEAR(Settings.PrtMrgTop, 0.42333f, 0.00001f);
    EXPECT_EQ(Settings.PrtMrgBtm, Settings.PrtMrgTop);
    EXPECT_EQ(Settings.PrtMrgLft, 0.5f);
    EXPECT_EQ(Settings.PrtMrgRgt, Settings.PrtMrgTop);
    EXPECT_EQ(layout.y0, 0.0);
    EXPECT_EQ(layout.clipTop, 0);
    EXPECT_EQ(layout.clipBottom, 6816);  // 7016 - 100 - 100
    // Raised once, the stored margin now equals the border and stays as it is.
    float raised = Settings.PrtMrgTop;
    Layout();
    EXPECT_EQ(Settings.PrtMrgTop, raised);
}

TEST_F(PrintLayoutTest, BordersOfEachAxisAndResolution)
{
    // 300 x 150 dpi, border 75 left and 150 top; all margins 0: top and bottom against 150,
    // left and right against 75, each written back with its own axis's resolution.
    const PrinterDeviceValues device = {300, 150, 75, 150, 2479, 1754};
    Settings.PrtMrgTop = Settings.PrtMrgLft = Settings.PrtMrgBtm = Settings.PrtMrgRgt = 0.0f;
    PrintLayout layout = ComputePrintLayout(device, 1024, 768, 512, 384);
    EXPECT_EQ(layout.top, 150.0);
    EXPECT_EQ(layout.bottom, 150.0);
    EXPECT_EQ(layout.left, 75.0);
    EXPECT_EQ(layout.right, 75.0);
    EXPECT_EQ(Settings.PrtMrgTop, static_cast<float>(150 * 2.54 / 150));
    EXPECT_EQ(Settings.PrtMrgBtm, static_cast<float>(150 * 2.54 / 150));
    EXPECT_EQ(Settings.PrtMrgLft, static_cast<float>(75 * 2.54 / 300));
    EXPECT_EQ(Settings.PrtMrgRgt, static_cast<float>(75 * 2.54 / 300));
    EXPECT_EQ(layout.boxW, 2479.0 - 150);
    EXPECT_EQ(layout.boxH, 1754.0 - 300);
    // Screen size uses each axis's resolution: 16 cm at 300 dpi, 12 cm at 150 dpi.
    EXPECT_EQ(layout.drawW, 1889);
    EXPECT_EQ(layout.drawH, 708);
}

TEST_F(PrintLayoutTest, MonitorRows)
{
    struct RowCase {
        int32_t optMon;
        double widthCm, heightCm;
    };
    Settings.OptMonW = 40.0f;
    Settings.OptMonH = 10.0f;
    const RowCase rows[] = {
        {0, 26.4, 19.8},   // "Ignore" prints at the size of the 14-inch row
        {2, 26.4, 19.8},
        {1, 40.0, 10.0},   // "Custom" is read from OptMonW / OptMonH
        {8, 51.7, 32.3},
        {9, 26.4, 19.8},   // outside the table: like "Ignore"
        {-3, 26.4, 19.8},
    };
    for (const RowCase& r : rows) {
        Settings.OptMon = r.optMon;
        PrintLayout layout = Layout();
        // Half the screen's width and height: half the monitor's size in centimetres.
        EXPECT_NEAR(layout.destW, 0.5 * static_cast<float>(r.widthCm) * 600 / 2.54, 1e-6) << "OptMon " << r.optMon;
        EXPECT_NEAR(layout.destH, 0.5 * static_cast<float>(r.heightCm) * 600 / 2.54, 1e-6) << "OptMon " << r.optMon;
    }
}

TEST_F(PrintLayoutTest, DegenerateValuesGiveDefinedRectangles)
{
    // A custom monitor of no size: nothing to fit, and no division by its zero width.
    Settings.OptMon = 1;
    Settings.OptMonW = 0.0f;
    Settings.OptMonH = 0.0f;
    Settings.PrtSize = 1;
    PrintLayout layout = Layout();
    EXPECT_EQ(layout.drawW, 0);
    EXPECT_EQ(layout.drawH, 0);

    // A hand-edited zoom far beyond the page's 1000 stops at the 32-bit range.
    Settings.OptMon = 4;
    Settings.PrtSize = 2;
    Settings.PrtZoom = INT32_MAX;
    layout = Layout(1024, 768);
    EXPECT_EQ(layout.drawW, INT32_MAX);
    EXPECT_EQ(layout.drawH, INT32_MAX);

    // A driver that reports no screen or no resolution: no undefined conversions, no infinite margins.
    Settings.PrtSize = 0;
    Settings.PrtMrgTop = 0.0f;
    layout = ComputePrintLayout(Sheet600, 0, 0, 512, 384);
    EXPECT_EQ(layout.drawW, INT32_MAX);
    const PrinterDeviceValues noDpi = {0, 0, 100, 100, 4960, 7016};
    Settings.PrtMrgTop = 0.0f;
    layout = ComputePrintLayout(noDpi, 1024, 768, 512, 384);
    EXPECT_EQ(layout.top, 100.0);
    EXPECT_EQ(Settings.PrtMrgTop, 0.0f);
    EXPECT_TRUE(std::isfinite(Settings.PrtMrgTop));
}

TEST(TruncateToInt, CutsTowardZeroAndStopsAtTheRange)
{
    EXPECT_EQ(TruncateToInt(3779.53), 3779);
    EXPECT_EQ(TruncateToInt(-1535.75), -1535);
    EXPECT_EQ(TruncateToInt(-0.9), 0);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(TruncateToInt(INFINITY), INT32_MAX);
    EXPECT_EQ(TruncateToInt(-INFINITY), INT32_MIN);
    EXPECT_EQ(TruncateToInt(3e9), INT32_MAX);
    EXPECT_EQ(TruncateToInt(2147483646.5), 2147483646);
}

}  // namespace
