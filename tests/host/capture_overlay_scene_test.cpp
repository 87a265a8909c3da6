// Unit tests of the overlay's picture: panel and hint placement, the drawn pixels, and the areas a change repaints.
#include "capture/overlay_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An image owned by the test, top-down or bottom-up.
struct Picture {
    // Owns the storage that image points into. Pattern and Filled return a Picture by value, which
    // is fine because moving a vector keeps its buffer; a copy would leave image.first pointing
    // into the source's pixels.
    std::vector<uint32_t> pixels;
    PixelImage image;
    // The vector zero-fills its elements, so a Picture that nobody draws into is black with a zero
    // top byte.
    Picture(int32_t width, int32_t height, bool bottomUp = false) : pixels(size_t(width) * size_t(height))
    {
        image.width = width;
        image.height = height;
        // The stride counts pixels, not bytes, and is negative when the rows lie bottom-up. A 3 x
        // 2 bottom-up picture has first at pixels + 3 and stride -3, so stepping one row down the
        // screen lands on pixels + 0.
        image.stride = bottomUp ? -ptrdiff_t(width) : ptrdiff_t(width);
        image.first = bottomUp ? pixels.data() + size_t(height - 1) * size_t(width) : pixels.data();
    }
    uint32_t At(int32_t x, int32_t y) const { return image.Row(y)[x]; }
};

// Every neighbour differs, so a pixel taken from the wrong place shows.
uint32_t PatternAt(int32_t x, int32_t y)
{
    // Each channel wraps at 256 and the top byte stays 0, so the value can be compared directly
    // with a drawn pixel. PatternAt(1, 1) is 10, 13 and 12 in the three channels, 0x000A0D0C.
    return (uint32_t(x * 7 + y * 3) & 0xFF) << 16 | (uint32_t(x * 13) & 0xFF) << 8 | (uint32_t(y * 11 + x) & 0xFF);
}

// Writes through image.Row, so y is the row on the screen whatever the order in memory, and At(x,
// y) gives back PatternAt(x, y).
Picture Pattern(int32_t width, int32_t height)
{
    Picture p(width, height, true);   // bottom-up, as the frozen screen is
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            p.image.Row(y)[x] = PatternAt(x, y);
    return p;
}

Picture Filled(int32_t width, int32_t height, uint32_t color)
{
    Picture p(width, height);
    for (uint32_t& pixel : p.pixels)
        pixel = color;
    return p;
}

// Builds a scene whose panel is sized and placed from the pointer, so two scenes differing in
// pointer or magnifier also get matching panels. The caller adds the hint, because its place
// depends on the finished panel.
OverlayScene Scene(bool hasBright, CaptureRect bright, int32_t px, int32_t py, const Picture& label, bool magnifier,
                   int32_t screenWidth, int32_t screenHeight)
{
    OverlayScene scene = {};
    scene.hasBright = hasBright;
    scene.bright = bright;
    scene.magnifier = magnifier;
    scene.pointerX = px;
    scene.pointerY = py;
    // Stands in for a label whose text follows the pointer: (100, 80) gives 3180 and (101, 81)
    // gives 3212. Scenes with the same pointer get the same stamp, so switching off the magnifier
    // has to be noticed by other fields.
    scene.labelStamp = uint32_t(px * 31 + py);
    int32_t w, h;
    // The size must be known before the placing, since the panel's width and height decide whether
    // it flips to the other side of the pointer.
    PanelSize(magnifier, label.image.width, label.image.height, &w, &h);
    scene.hasPanel = true;
    scene.panel = PlacePanel(px, py, w, h, screenWidth, screenHeight);
    return scene;
}

TEST(OverlayScene, PanelSitsBesideThePointerAndStaysOnTheScreen)
{
    // The panel keeps 20 pixels from the pointer. With w = 130 a pointer at x = 874 gives 894 to
    // 1024, which still fits; at 875 the panel flips and runs from 725 to 855. Right and bottom
    // are exclusive.
    const int32_t W = 1024, H = 768, w = 130, h = 150;
    struct Case {
        const char* what;
        int32_t x, y;
        CaptureRect expected;
    } cases[] = {
        {"room below and right", 100, 100, {120, 120, 250, 270}},
        {"right edge: to the left", 1000, 100, {1000 - 20 - w, 120, 1000 - 20, 270}},
        {"bottom edge: above", 100, 700, {120, 700 - 20 - h, 250, 700 - 20}},
        {"bottom right corner", 1023, 767, {1023 - 20 - w, 767 - 20 - h, 1023 - 20, 767 - 20}},
        {"just fits on the right", W - 20 - w, 0, {W - w, 20, W, 20 + h}},
        {"one pixel more flips it", W - 20 - w + 1, 0, {W - 20 - w + 1 - 20 - w, 20, W - 20 - w + 1 - 20, 20 + h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, PlacePanel(c.x, c.y, w, h, W, H));
    }
    // Neither side has room (a screen hardly larger than the panel): it stays inside all the same.
    const CaptureRect squeezed = PlacePanel(80, 80, w, h, 160, 170);
    // Beside the pointer at 80 the panel would end at 230 on the right or begin at -70 on the
    // left, and both leave the 160-pixel width. The checks ask for the bounds and leave the exact
    // place open.
    EXPECT_GE(squeezed.left, 0);
    EXPECT_GE(squeezed.top, 0);
    EXPECT_LE(squeezed.right, 160);
    EXPECT_LE(squeezed.bottom, 170);
    // When the screen is smaller than the panel, the top left corner wins: the panel begins at 0,
    // 0 and runs past the right and bottom edges.
    EXPECT_EQ(CaptureRect({0, 0, w, h}), PlacePanel(50, 50, w, h, 100, 100));
}

TEST(OverlayScene, HintMovesToTheBottomWhenThePointerOrThePanelComesNear)
{
    // A panel clear of both places the hint can take, so in the checks using it the pointer alone
    // decides.
    const CaptureRect far = {600, 500, 700, 600};
    // The hint is centred, (1024 - 400) / 2 = 312, and sits 8 pixels from the screen's edge, so it
    // covers rows 8 to 29 here and 738 to 759 at the bottom.
    const CaptureRect top = {312, 8, 712, 30};
    const CaptureRect bottom = {312, 768 - 8 - 22, 712, 768 - 8};
    EXPECT_EQ(top, PlaceHint(400, 22, 1024, 768, 650, 450, far));
    EXPECT_EQ(bottom, PlaceHint(400, 22, 1024, 768, 500, 20, far));         // on it
    EXPECT_EQ(bottom, PlaceHint(400, 22, 1024, 768, 300, 45, far));         // within the margin
    // The pointer is 21 pixels left of 312 and 21 below 30. In the check before, 12 and 15 pixels
    // were still too near.
    EXPECT_EQ(top, PlaceHint(400, 22, 1024, 768, 291, 51, far));            // just outside
    EXPECT_EQ(bottom, PlaceHint(400, 22, 1024, 768, 900, 400, {700, 0, 830, 150}));   // the panel under it
}

TEST(OverlayScene, DimsOutsideTheBrightAreaFramesItAndKeepsItsPixels)
{
    const Picture frozen = Pattern(64, 48);
    // The fill has a non-zero top byte, which neither the pattern nor its dimmed form has, so a
    // pixel left undrawn there fails the comparison.
    Picture target = Filled(64, 48, 0xDEADBEEF);
    OverlayScene scene = {};
    scene.hasBright = true;
    scene.bright = {10, 8, 30, 20};
    // The scene has neither panel nor hint, so the label and hint layers can stay empty.
    const OverlayLayers layers = {frozen.image, {}, {}};
    ComposeOverlayArea(scene, layers, target.image, {0, 0, 64, 48});
    for (int32_t y = 0; y < 48; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 8 && y < 20;
            // The border lies one pixel outside the bright area, in columns 9 and 30 and rows 7
            // and 20, corners included. None of the selected pixels is covered by it.
            const bool border = !inside && x >= 9 && x <= 30 && y >= 7 && y <= 20;
            const uint32_t expected = inside ? PatternAt(x, y) : border ? OverlayBorderColor : DimPixel(PatternAt(x, y));
            ASSERT_EQ(expected, target.At(x, y)) << x << "," << y;
        }
    }
    // Nothing bright: the whole screen dimmed, no border.
    scene.hasBright = false;
    // Drawn over the previous result on purpose of the two checks below: (9, 7) held the border
    // and (15, 10) was bright, so both must be rebuilt from the frozen image and not from what the
    // target already shows.
    ComposeOverlayArea(scene, layers, target.image, {0, 0, 64, 48});
    EXPECT_EQ(DimPixel(PatternAt(9, 7)), target.At(9, 7));
    EXPECT_EQ(DimPixel(PatternAt(15, 10)), target.At(15, 10));
    EXPECT_EQ(0x00402010u, DimPixel(0x00804020u));
    // Each channel is halved and rounded down, 0xFF to 0x7F, without a bit spilling into the next
    // channel, and the top byte comes out 0.
    EXPECT_EQ(0x007F7F7Fu, DimPixel(0xFFFFFFFFu));
}

TEST(OverlayScene, AnAreaIsDrawnOnlyWhereAsked)
{
    const Picture frozen = Pattern(40, 30);
    Picture target = Filled(40, 30, 0x00123456);
    OverlayScene scene = {};
    const OverlayLayers layers = {frozen.image, {}, {}};
    ComposeOverlayArea(scene, layers, target.image, {5, 6, 9, 8});
    ComposeOverlayArea(scene, layers, target.image, {35, 25, 60, 60});   // reaching off the screen
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            // The second area is cut to columns 35 to 39 and rows 25 to 29. Pixels outside both
            // areas must keep the fill colour, since a repaint relies on its neighbours being left
            // alone.
            const bool drawn = (x >= 5 && x < 9 && y >= 6 && y < 8) || (x >= 35 && y >= 25);
            ASSERT_EQ(drawn ? DimPixel(PatternAt(x, y)) : 0x00123456u, target.At(x, y)) << x << "," << y;
        }
}

TEST(OverlayScene, MagnifierShowsTheCellsAroundThePointerWithItsCrosshairAndTheLabel)
{
    const int32_t W = 400, H = 300;
    const Picture frozen = Pattern(W, H);
    const Picture label = Filled(30, 10, 0x00EEEEEE);
    Picture target(W, H);
    const OverlayScene scene = Scene(false, {}, 100, 100, label, true, W, H);
    const OverlayLayers layers = {frozen.image, label.image, {}};
    ComposeOverlayArea(scene, layers, target.image, {0, 0, W, H});
    // First pixel inside the panel's one-pixel frame. The magnifier is 15 cells across at 8 pixels
    // each, so cell c shows column pointerX - 7 + c.
    const int32_t x0 = scene.panel.left + 1, y0 = scene.panel.top + 1;
    ASSERT_EQ(MagnifierSide + 2, scene.panel.right - scene.panel.left);
    // A cell away from the middle row and column: the screen pixel 7 left, 7 up of the pointer.
    EXPECT_EQ(PatternAt(93, 93), target.At(x0, y0));
    // Offset 7 is the last pixel of the first 8-pixel cell, so it shows the same screen pixel as
    // offset 0.
    EXPECT_EQ(PatternAt(93, 93), target.At(x0 + 7, y0 + 7));
    // Column offset 14 * 8 + 3 is in cell 14, screen column 100 - 7 + 14 = 107; row offset 13 is
    // in cell 1, screen row 94.
    EXPECT_EQ(PatternAt(107, 94), target.At(x0 + 14 * 8 + 3, y0 + 8 + 5));
    // The middle row and column are tinted; the middle cell is framed black then white round its colour.
    EXPECT_NE(PatternAt(100, 93), target.At(x0 + 7 * 8 + 3, y0 + 3));
    EXPECT_EQ(0x00000000u, target.At(x0 + 7 * 8, y0 + 7 * 8));
    EXPECT_EQ(0x00FFFFFFu, target.At(x0 + 7 * 8 + 1, y0 + 7 * 8 + 1));
    EXPECT_EQ(PatternAt(100, 100), target.At(x0 + 7 * 8 + 4, y0 + 7 * 8 + 4));
    // The frame, the line under the magnifier, and the label inside its padding.
    EXPECT_EQ(PanelBackColor, target.At(scene.panel.left, scene.panel.top + 50));
    EXPECT_EQ(PanelBackColor, target.At(x0 + 5, y0 + MagnifierSide));
    // The label begins below the one-pixel line under the magnifier, then a padding further in;
    // one pixel to its left the panel's background still shows.
    EXPECT_EQ(0x00EEEEEEu, target.At(x0 + LabelPadding, y0 + MagnifierSide + 1 + LabelPadding));
    EXPECT_EQ(PanelBackColor, target.At(x0 + LabelPadding - 1, y0 + MagnifierSide + 1 + LabelPadding));
    // Outside the panel the screen is dimmed as usual.
    EXPECT_EQ(DimPixel(PatternAt(scene.panel.right, scene.panel.top)), target.At(scene.panel.right, scene.panel.top));
}

TEST(OverlayScene, MagnifierCellsOffTheScreenAreBlack)
{
    const int32_t W = 200, H = 200;
    const Picture frozen = Pattern(W, H);
    const Picture label = Filled(20, 8, 0x00EEEEEE);
    Picture target(W, H);
    const OverlayScene scene = Scene(false, {}, 0, 0, label, true, W, H);
    ComposeOverlayArea(scene, {frozen.image, label.image, {}}, target.image, {0, 0, W, H});
    const int32_t x0 = scene.panel.left + 1, y0 = scene.panel.top + 1;
    // Cell 6 of row 0 is the screen position (0 - 7 + 6, 0 - 7). Reading it from the image would
    // go outside the buffer, so such cells need their own colour.
    EXPECT_EQ(0u, target.At(x0 + 6 * 8 + 2, y0 + 2));            // (-1, -7)
    EXPECT_EQ(0u, target.At(x0 + 2, y0 + 9 * 8 + 2));             // (-7, 2)
    // The nearest cell diagonally on the screen. The pointer's own pixel would prove little, as
    // PatternAt(0, 0) is 0 and looks just like black.
    EXPECT_EQ(PatternAt(1, 1), target.At(x0 + 8 * 8 + 2, y0 + 8 * 8 + 2));
}

TEST(OverlayScene, WithoutTheMagnifierThePanelIsTheLabelAlone)
{
    int32_t w, h;
    PanelSize(false, 70, 13, &w, &h);
    EXPECT_EQ(70 + 2 * LabelPadding + 2, w);
    EXPECT_EQ(13 + 2 * LabelPadding + 2, h);
    // The label's 70 pixels fit under the magnifier, so the magnifier sets the width; the extra 1
    // in the height is the line between the two.
    PanelSize(true, 70, 13, &w, &h);
    EXPECT_EQ(MagnifierSide + 2, w);
    EXPECT_EQ(MagnifierSide + 1 + 13 + 2 * LabelPadding + 2, h);
    PanelSize(true, 200, 13, &w, &h);   // a label wider than the magnifier widens the panel
    EXPECT_EQ(200 + 2 * LabelPadding + 2, w);
}

// Repainting only the dirty areas of a change must give exactly the picture drawn whole.
TEST(OverlayScene, RepaintingTheDirtyAreasGivesTheWholePicture)
{
    const int32_t W = 320, H = 240;
    const Picture frozen = Pattern(W, H);
    const Picture label = Filled(40, 9, 0x00E0E0E0);
    const Picture hint = Filled(100, 12, 0x00C0C0C0);
    struct Case {
        const char* what;
        bool brightA;
        CaptureRect a;
        int32_t ax, ay;
        bool brightB;
        CaptureRect b;
        int32_t bx, by;
        bool magnifierB;
    } cases[] = {
        {"corner one pixel right and down", true, {40, 30, 101, 81}, 100, 80, true, {40, 30, 102, 82}, 101, 81, true},
        {"corner back past the start", true, {40, 30, 101, 81}, 100, 80, true, {20, 10, 41, 31}, 20, 10, true},
        {"first corner set", false, {}, 60, 60, true, {60, 60, 61, 61}, 60, 60, true},
        {"selection given up", true, {60, 60, 200, 150}, 200, 150, false, {}, 200, 150, true},
        {"another window", true, {0, 0, 150, 100}, 50, 50, true, {140, 90, 320, 240}, 150, 95, true},
        {"at the screen's edges", true, {0, 0, 320, 240}, 319, 239, true, {0, 0, 319, 240}, 318, 239, true},
        {"magnifier switched off", true, {40, 30, 101, 81}, 100, 80, true, {40, 30, 101, 81}, 100, 80, false},
        {"pointer near the hint", false, {}, 200, 100, false, {}, 160, 12, true},
        {"no change", true, {40, 30, 101, 81}, 100, 80, true, {40, 30, 101, 81}, 100, 80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverlayScene a = Scene(c.brightA, c.a, c.ax, c.ay, label, true, W, H);
        OverlayScene b = Scene(c.brightB, c.b, c.bx, c.by, label, c.magnifierB, W, H);
        for (OverlayScene* s : {&a, &b}) {
            // The hint needs the scene's own panel and pointer. With the pointer at (160, 12) the
            // top place, columns 110 to 209 and rows 8 to 19, is occupied and the hint goes to the
            // bottom.
            s->hasHint = true;
            s->hint = PlaceHint(hint.image.width, hint.image.height, W, H, s->pointerX, s->pointerY, s->panel);
        }
        const OverlayLayers layers = {frozen.image, label.image, hint.image};
        // updated gets scene a in full and then scene b in the dirty areas alone; whole gets scene
        // b in full. A pixel that changed outside the reported areas keeps its old value in
        // updated and is counted as wrong.
        Picture updated(W, H), whole(W, H);
        ComposeOverlayArea(a, layers, updated.image, {0, 0, W, H});
        CaptureRect areas[MaxDirtyAreas];
        const int count = DirtyAreas(a, b, W, H, areas);
        for (int i = 0; i < count; ++i) {
            EXPECT_GE(areas[i].left, 0);
            EXPECT_GE(areas[i].top, 0);
            EXPECT_LE(areas[i].right, W);
            EXPECT_LE(areas[i].bottom, H);
            ComposeOverlayArea(b, layers, updated.image, areas[i]);
        }
        ComposeOverlayArea(b, layers, whole.image, {0, 0, W, H});
        int wrong = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i)
            wrong += whole.pixels[i] != updated.pixels[i];
        EXPECT_EQ(0, wrong);
        // Equal pictures alone would not show a needless repaint, because redrawing the same scene
        // changes nothing. An unchanged scene must therefore report no areas.
        if (std::string(c.what) == "no change") {
            EXPECT_EQ(0, count);
        }
    }
}

// A pointer move of one pixel repaints thin strips along the moved edges and the panel's two
// places, not the screen: at 3840 x 2160 a tiny share of its pixels.
TEST(OverlayScene, APointerMoveRepaintsStripsAndThePanelOnly)
{
    // The comparison of pictures would also pass if the whole screen were reported dirty; this
    // test limits how much may be. The strips come to 4 * 1704 + 4 * 2904 = 18432 pixels of
    // 8294400.
    const int32_t W = 3840, H = 2160;
    const Picture label = Filled(120, 13, 0);
    const OverlayScene a = Scene(true, {100, 100, 3001, 1801}, 3000, 1800, label, true, W, H);
    const OverlayScene b = Scene(true, {100, 100, 3002, 1802}, 3001, 1801, label, true, W, H);
    CaptureRect areas[MaxDirtyAreas];
    const int count = DirtyAreas(a, b, W, H, areas);
    int64_t pixels = 0;
    // Sums the areas as repainted, so overlapping ones count twice. The two panel places are one
    // pixel apart and nearly coincide, yet both count in full.
    for (int i = 0; i < count; ++i)
        pixels += int64_t(areas[i].right - areas[i].left) * (areas[i].bottom - areas[i].top);
    const int64_t panel = int64_t(a.panel.right - a.panel.left) * (a.panel.bottom - a.panel.top);
    // The right edge's strip (4 wide, the selection's height), the bottom's, and the panel twice.
    const int64_t strips = 4 * (1803 - 99) + 4 * (3003 - 99);
    EXPECT_LE(pixels, strips + 2 * panel);
    // A total of two panels or less would mean that the selection's moved edges had been left out.
    EXPECT_GT(pixels, 2 * panel);
}

TEST(OverlayScene, ReadoutTextsGiveSizeOrPositionAndTheColour)
{
    char text[64];
    // The text is built from the returned length, so a wrong count fails as well as wrong
    // characters. The colour's top byte, 0xFF here, is not printed.
    EXPECT_EQ(std::string("201 x 121   #3399FF"),
              std::string(text, size_t(FormatReadout(text, sizeof text, ReadoutKind::Size, 201, 121, 0xFF3399FF))));
    EXPECT_EQ(std::string("-800, 0   #000000"),
              std::string(text, size_t(FormatReadout(text, sizeof text, ReadoutKind::Position, -800, 0, 0))));
    char small[8];
    // A text that does not fit is cut: 8 bytes hold 7 characters and the terminator, and the
    // result is the length written, not the length wanted.
    EXPECT_EQ(7, FormatReadout(small, sizeof small, ReadoutKind::Size, 3840, 2160, 0));
    EXPECT_STREQ("3840 x ", small);
}

TEST(OverlayScene, BrightAreaOfASelectionTakesBothCorners)
{
    // Selection corners are inclusive and the bright area's right and bottom are exclusive, so 10
    // to 20 becomes 10 to 21. Without the added pixel, the single column 300 to 300 would have no
    // width.
    EXPECT_EQ(CaptureRect({10, 10, 21, 21}), BrightOfSelection({10, 10, 20, 20}));
    EXPECT_EQ(CaptureRect({10, 10, 21, 21}), BrightOfSelection({20, 20, 10, 10}));
    EXPECT_EQ(CaptureRect({300, 100, 301, 181}), BrightOfSelection({300, 100, 300, 180}));
}

}  // namespace
