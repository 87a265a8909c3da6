// Image view arithmetic: clamp, line positions, paint extent, scroll requests and limits, zoom steps, centring.
#include <gtest/gtest.h>

#include <string>

#include "adjust/dialog_math.h"
#include "adjust/view_math.h"

namespace {

// A view whose picture starts 2 pixels in, as painting puts a picture larger than the area.
ImageViewRecord MakeView(double zoom, int32_t clientWidth, int32_t clientHeight)
{
    ImageViewRecord view = {};
    view.zoom = zoom;
    SetViewClientSize(&view, clientWidth, clientHeight);
    view.imageX = 2;
    view.imageY = 2;
    return view;
}

TEST(AdjustClamp, LowBoundWinsWhenBoundsCross)
{
    struct { int32_t value, low, high, expected; } cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 0, 0},
        {5, 3, 1, 3}, {-7, 0, -4, 0}, {2, 0, -4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampInt(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;
}

TEST(AdjustViewArea, ClientSmallerThanMarginsGivesEmptyArea)
{
    struct { int32_t client, area; } cases[] = {{100, 96}, {5, 1}, {4, 0}, {3, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AreaFromClient(c.client), c.area) << c.client;
}

TEST(AdjustLines, LeftAndTopSitBeforeTheirPixelRightAndBottomAfter)
{
    struct { double zoom; int32_t scroll; int32_t crop[4]; int32_t lines[4]; } cases[] = {
        {1, 0, {0, 0, 640, 480}, {1, 1, 642, 482}},
        {16, 10, {12, 10, 13, 11}, {33, 1, 50, 18}},
        {0.25, 0, {3, 4, 5, 8}, {1, 2, 3, 4}},
        // Truncation toward zero: 2 - 2.5 - 1 = -1.5 becomes -1, not -2.
        {0.25, 10, {0, 0, 10, 10}, {-1, -1, 2, 2}},
    };
    for (const auto& c : cases) {
        ImageViewRecord view = MakeView(c.zoom, 400, 300);
        view.scrollX = view.scrollY = c.scroll;
        for (int i = 0; i < 4; ++i)
            view.crop[i] = c.crop[i];
        int32_t lines[4];
        LinePositions(view, lines);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << "zoom " << c.zoom << " border " << i;
    }
}

TEST(AdjustPaint, LargePictureStartsTwoPixelsInAndStretchesOnlyTheVisiblePart)
{
    ImageViewRecord view = MakeView(1, 400, 300);   // area 396 x 296
    PaintLayout p = ComputePaintLayout(view, 640, 480);
    EXPECT_EQ(p.cols, 397);
    EXPECT_EQ(p.rows, 297);
    EXPECT_EQ(p.drawWidth, 397);
    EXPECT_EQ(p.imageX, 2);
    EXPECT_EQ(p.imageY, 2);
    EXPECT_EQ(p.sourceX, 0);
    EXPECT_EQ(p.sourceY, 480 - 297);   // bottom-up rows

    // Scrolled to the end: the columns stop at the picture's edge and the source starts at row 0.
    view.scrollX = 300;
    view.scrollY = ScrollLimit(480, 296, 1);
    p = ComputePaintLayout(view, 640, 480);
    EXPECT_EQ(p.cols, 340);
    EXPECT_EQ(p.sourceX, 300);
    EXPECT_EQ(p.rows, 480 - view.scrollY);
    EXPECT_EQ(p.sourceY, 0);
}

TEST(AdjustPaint, SmallerPictureIsCentredInTheArea)
{
    struct { double zoom; int32_t width, height; int32_t drawWidth, drawHeight, imageX, imageY; } cases[] = {
        {1, 100, 50, 100, 50, 148, 123},
        {0.25, 640, 480, 160, 120, 118, 88},
        {16, 3, 2, 48, 32, 174, 132},
        // Exactly as wide as the area counts as not smaller.
        {1, 396, 10, 396, 10, 2, 143},
    };
    for (const auto& c : cases) {
        ImageViewRecord view = MakeView(c.zoom, 400, 300);
        PaintLayout p = ComputePaintLayout(view, c.width, c.height);
        EXPECT_EQ(p.drawWidth, c.drawWidth) << c.width << " at " << c.zoom;
        EXPECT_EQ(p.drawHeight, c.drawHeight) << c.width << " at " << c.zoom;
        EXPECT_EQ(p.imageX, c.imageX) << c.width << " at " << c.zoom;
        EXPECT_EQ(p.imageY, c.imageY) << c.width << " at " << c.zoom;
        EXPECT_EQ(p.sourceY, 0);
    }
}

TEST(AdjustPaint, TinyOrMissingViewNeverGivesNegativeExtent)
{
    // A client under 4 pixels: the area is 0, not negative, so one column and row are drawn.
    ImageViewRecord view = MakeView(0.25, 2, 3);
    PaintLayout p = ComputePaintLayout(view, 640, 480);
    EXPECT_EQ(p.cols, 1);
    EXPECT_EQ(p.rows, 1);
    EXPECT_EQ(p.sourceY, 479);
    // No picture at all (width and height 0) draws nothing.
    view = MakeView(1, 400, 300);
    p = ComputePaintLayout(view, 0, 0);
    EXPECT_EQ(p.cols, 0);
    EXPECT_EQ(p.rows, 0);
    EXPECT_EQ(p.drawWidth, 0);
    EXPECT_EQ(p.sourceY, 0);
}

TEST(AdjustScroll, RequestsMoveTheOriginWithinTheClamp)
{
    // 640 wide, area 396: limit 640 - 396 + 1 = 245 at 100 %; at 200 % a page is 198 and the limit 443.
    struct { double zoom; int32_t origin, code; int16_t thumb; int32_t expected; } cases[] = {
        {1, 10, ScrollLineBack, 0, 9},
        {1, 0, ScrollLineBack, 0, 0},
        {1, 10, ScrollLineOn, 0, 11},
        {1, 245, ScrollLineOn, 0, 245},
        {1, 10, ScrollPageBack, 0, 0},
        {1, 10, ScrollPageOn, 0, 245},
        {2, 10, ScrollPageOn, 0, 208},
        {2, 300, ScrollPageOn, 0, 443},
        {1, 10, ScrollThumbTrack, 100, 100},
        {1, 10, ScrollThumbTrack, -5, 0},
        {1, 10, ScrollThumbTrack, 32767, 245},
        {1, 10, ScrollThumbPosition, 100, 10},
        {1, 10, 8 /* end of scroll */, 100, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollRequest(c.origin, c.code, c.thumb, 396, 640, c.zoom), c.expected)
            << "code " << c.code << " from " << c.origin << " at " << c.zoom;
}

TEST(AdjustScroll, NarrowPictureStaysAtZeroAndPageSizeFollowsZoom)
{
    for (int32_t code : {ScrollLineOn, ScrollPageOn, ScrollThumbTrack})
        EXPECT_EQ(ScrollRequest(0, code, 50, 396, 100, 1), 0);
    EXPECT_EQ(ScrollPage(396, 1), 397);
    EXPECT_EQ(ScrollPage(396, 16), 25);
    EXPECT_EQ(ScrollPage(396, 0.25), 1585);
}

TEST(AdjustScroll, OriginNeverPassesTheLastPixelWhenTheAreaIsTiny)
{
    // An area of at most one zoomed pixel: the plain bound would be 641 and 640, showing nothing.
    EXPECT_EQ(ScrollLimit(640, 0, 1), 639);
    EXPECT_EQ(ScrollLimit(640, 16, 16), 639);
    EXPECT_EQ(ScrollLimit(640, 17, 16), 639);
    EXPECT_EQ(ScrollLimit(640, 33, 16), 638);
    EXPECT_LT(ScrollLimit(0, 0, 1), 0);   // no picture: the clamp's low bound 0 wins

    ImageViewRecord view = MakeView(1, 4, 4);
    view.scrollX = ScrollRequest(0, ScrollThumbTrack, 32767, view.areaWidth, 640, 1);
    PaintLayout p = ComputePaintLayout(view, 640, 480);
    EXPECT_EQ(p.cols, 1);
    EXPECT_EQ(p.sourceX + p.cols, 640);
}

TEST(AdjustZoom, LargestStepAtWhichThePictureFits)
{
    struct { int32_t width, height, areaWidth, areaHeight, step; } cases[] = {
        {300, 200, 420, 300, 2},     // fits at 100 %, not at 200 %
        {420, 300, 420, 300, 2},     // exactly the area still fits
        {421, 300, 420, 300, 1},
        {4000, 3000, 420, 300, 0},   // not even at 25 %
        {10, 10, 420, 300, 6},
        {50, 40, 396, 296, 4},       // 400 % after a selection: 800 % would need 400 x 320
        {1680, 20, 420, 300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitZoomStep(c.width, c.height, c.areaWidth, c.areaHeight), c.step) << c.width << " x " << c.height;
}

TEST(AdjustZoom, WheelStepsOneAndStopsAtTheEnds)
{
    struct { double zoom; int32_t delta, step; } cases[] = {
        {16, -120, 6}, {0.25, 120, 0}, {0.25, 0, 0}, {1, -120, 3}, {1, 120, 1}, {1, 0, 1},
        {3, 120, 6}, {3, -120, 6},   // not a step: taken as past the last one
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelZoomStep(c.zoom, c.delta), c.step) << c.zoom << " by " << c.delta;
    EXPECT_EQ(ZoomStepIndex(0.5), 1);
    EXPECT_EQ(ZoomStepIndex(0.3), ZoomStepCount);
}

TEST(AdjustZoom, WheelDeltasCountWholeNotchesAndKeepTheRest)
{
    struct { int32_t delta, notches, left; } turns[] = {
        {120, 1, 0}, {-240, -2, 0}, {40, 0, 40}, {40, 0, 80}, {40, 1, 0},   // a finer wheel: three turns, one notch
        {-50, 0, -50}, {80, 0, 30}, {-150, -1, 0}, {360, 3, 0}, {0, 0, 0},
    };
    int32_t remainder = 0;
    for (const auto& t : turns) {
        EXPECT_EQ(WheelNotches(&remainder, t.delta), t.notches) << t.delta;
        EXPECT_EQ(remainder, t.left) << t.delta;
    }
}

TEST(AdjustZoom, CentringOnTheCropIsClampedToThePicture)
{
    struct { double zoom; int32_t crop[4]; int32_t scrollX, scrollY; } cases[] = {
        {1, {0, 0, 640, 480}, 122, 92},
        {1, {600, 0, 640, 10}, 245, 0},
        {16, {0, 0, 3, 3}, 0, 0},
        {16, {300, 200, 301, 201}, 288, 191},
        {0.25, {0, 0, 640, 480}, 0, 0},
    };
    for (const auto& c : cases) {
        ImageViewRecord view = MakeView(c.zoom, 400, 300);
        for (int i = 0; i < 4; ++i)
            view.crop[i] = c.crop[i];
        view.scrollX = view.scrollY = 77;
        CentreOnCrop(&view, 640, 480);
        EXPECT_EQ(view.scrollX, c.scrollX) << c.zoom << " crop left " << c.crop[0];
        EXPECT_EQ(view.scrollY, c.scrollY) << c.zoom << " crop top " << c.crop[1];
    }
}

TEST(AdjustDialogText, PercentSizeAndPlacement)
{
    const char* percent[ZoomStepCount] = {"25 %", "50 %", "100 %", "200 %", "400 %", "800 %", "1600 %"};
    char text[32];
    for (int i = 0; i < ZoomStepCount; ++i) {
        FormatZoomPercent(text, sizeof text, ZoomSteps[i]);
        EXPECT_STREQ(text, percent[i]);
    }
    int32_t crop[4] = {10, 20, 650, 500};
    FormatCropSize(text, sizeof text, crop);
    EXPECT_STREQ(text, "640 x 480");

    EXPECT_EQ(CentredOrigin(1024, 440), 292);
    EXPECT_EQ(CentredOrigin(768, 321), 223);
    EXPECT_EQ(CentredOrigin(300, 441), -70);   // truncation toward zero, not floor
    EXPECT_EQ(MarginSize(100, 30), 70);
    EXPECT_EQ(MarginSize(20, 30), 0);
    EXPECT_EQ(RightColumnX(600, 110), 490);
}

TEST(AdjustDialogText, OpeningSizeScalesOnlyTheDefault)
{
    struct {
        int32_t width, height;
        int logPixels;
        int32_t openWidth, openHeight;
    } const cases[] = {
        {440, 320, 96, 440, 320},   {440, 320, 144, 660, 480}, {440, 320, 120, 550, 400},
        {500, 320, 144, 500, 320},  // a size the user gave it
        {440, 300, 144, 440, 300},  {900, 700, 192, 900, 700},
    };
    for (const auto& c : cases) {
        int32_t width = c.width, height = c.height;
        OpeningSize(&width, &height, 440, 320, c.logPixels);
        EXPECT_EQ(c.openWidth, width) << c.width << "x" << c.height << " at " << c.logPixels;
        EXPECT_EQ(c.openHeight, height) << c.width << "x" << c.height << " at " << c.logPixels;
    }
}

// The opening place: centred on the screen as before while the stored size fits; a size from a
// larger screen, or one that is no size at all, never puts the dialog out of the work area.
TEST(AdjustDialogPlacement, StoredSizeIsKeptInsideTheWorkArea)
{
    const WorkArea work = {0, 0, 1024, 740};   // a taskbar of 28 pixels at the bottom
    struct Case {
        int32_t width, height;
        DialogPlacement expected;
    } cases[] = {
        {440, 320, {292, 224, 440, 320}},       // fits: centred on the screen
        {1024, 740, {0, 0, 1024, 740}},         // exactly the work area
        {3840, 2160, {0, 0, 1024, 740}},        // stored on a larger screen
        {600, 760, {212, 0, 600, 740}},         // too tall only
        {1000, 720, {12, 20, 1000, 720}},       // centred it would reach under the taskbar
        {0, -3000, {292, 224, 440, 320}},       // no size: the default size
        {-1, 5, {292, 259, 440, 250}},          // a tiny size: the minimum
        {5, 5, {362, 259, 300, 250}},
        {300, 250, {362, 259, 300, 250}},       // exactly the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        DialogPlacement place =
            OpeningPlacement(c.width, c.height, 440, 320, 300, 250, WorkArea{0, 0, 1024, 768}, work);
        EXPECT_EQ(c.expected.x, place.x);
        EXPECT_EQ(c.expected.y, place.y);
        EXPECT_EQ(c.expected.width, place.width);
        EXPECT_EQ(c.expected.height, place.height);
    }

    // A work area away from the screen's corner (a taskbar at the top left) moves the dialog along.
    DialogPlacement place =
        OpeningPlacement(900, 700, 440, 320, 300, 250, WorkArea{0, 0, 1024, 768}, WorkArea{100, 60, 1024, 768});
    EXPECT_EQ(100, place.x);
    EXPECT_EQ(60, place.y);
    EXPECT_EQ(900, place.width);
    EXPECT_EQ(700, place.height);

    // A work area smaller than the minimum holds it all the same: the dialog stays in sight.
    place = OpeningPlacement(5, 5, 440, 320, 300, 250, WorkArea{0, 0, 1024, 768}, WorkArea{0, 0, 280, 200});
    EXPECT_EQ(0, place.x);
    EXPECT_EQ(0, place.y);
    EXPECT_EQ(280, place.width);
    EXPECT_EQ(200, place.height);
}

// The smallest size shows the whole right column and a view of the given size; whichever needs
// more decides each way.
TEST(AdjustDialogPlacement, MinimumSizeHoldsTheColumnAndSomeView)
{
    AdjustLayout layout = {};
    layout.frameMarginX = 90;
    layout.frameMarginY = 10;
    layout.viewMarginX = 100;
    layout.viewMarginY = 20;
    layout.columnBottom = 180;
    layout.chromeX = 8;
    layout.chromeY = 30;
    struct Case {
        int32_t view, width, height;
    } const cases[] = {
        {64, 100 + 64 + 8, 180 + 30},        // the column decides the height
        {200, 100 + 200 + 8, 20 + 200 + 30}, // a larger view decides it
        {0, 100 + 8, 180 + 30},
    };
    for (const Case& c : cases) {
        int32_t width = 0, height = 0;
        AdjustMinimumSize(layout, c.view, &width, &height);
        EXPECT_EQ(c.width, width) << c.view;
        EXPECT_EQ(c.height, height) << c.view;
    }
    layout.frameMarginX = 150;   // a frame wider than the view's margin and view (a broken template)
    int32_t width = 0, height = 0;
    AdjustMinimumSize(layout, 20, &width, &height);
    EXPECT_EQ(150 + 8, width);
}

// On a monitor left of and above the primary (negative coordinates), with its taskbar at the
// bottom: centred on that monitor, kept inside its work area, not the primary's.
TEST(AdjustDialogPlacement, CentredOnItsOwnMonitorAtNegativeCoordinates)
{
    const WorkArea monitor = {-1280, -200, 0, 824}, work = {-1280, -200, 0, 776};
    struct Case {
        int32_t width, height;
        DialogPlacement expected;
    } cases[] = {
        {440, 320, {-860, 152, 440, 320}},      // centred on the monitor
        {660, 480, {-970, 72, 660, 480}},       // the default size at 150 %
        {1200, 1000, {-1240, -200, 1200, 976}}, // too tall for the work area: its full height
        {2000, 500, {-1280, 62, 1280, 500}},    // too wide: the work area's width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        DialogPlacement place = OpeningPlacement(c.width, c.height, 440, 320, 300, 250, monitor, work);
        EXPECT_EQ(c.expected.x, place.x);
        EXPECT_EQ(c.expected.y, place.y);
        EXPECT_EQ(c.expected.width, place.width);
        EXPECT_EQ(c.expected.height, place.height);
    }
}

}  // namespace
