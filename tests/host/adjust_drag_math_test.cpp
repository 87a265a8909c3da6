// Mouse arithmetic of the image view: hit test and cursors, pointer to pixel, line drags, band, auto-scroll, pan.
#include <gtest/gtest.h>

#include <vector>

#include "adjust/drag_math.h"

namespace {

ImageViewRecord MakeView(double zoom, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    ImageViewRecord view = {};
    view.zoom = zoom;
    SetViewClientSize(&view, 400, 300);
    view.imageX = 2;
    view.imageY = 2;
    view.crop[IndexLeft] = left;
    view.crop[IndexTop] = top;
    view.crop[IndexRight] = right;
    view.crop[IndexBottom] = bottom;
    return view;
}

TEST(AdjustHitTest, LinesAreGrabbedWithinThreePixelsAnywhereAlongThem)
{
    // Lines at x 1 and 642, y 1 and 482.
    ImageViewRecord view = MakeView(1, 0, 0, 640, 480);
    struct { int32_t x, y, mask; } cases[] = {
        {4, 4, BorderLeft | BorderTop},       // the crossing: both, three pixels off inclusive
        {5, 5, 0},
        {4, 100, BorderLeft},
        {-2, 100, BorderLeft},
        {100, 485, BorderBottom},
        {100, 486, 0},
        {640, 480, BorderRight | BorderBottom},
        {645, 200, BorderRight},              // outside the crop rectangle, on the line
        {640, 4, BorderTop | BorderRight},
        {200, 150, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestBorders(view, c.x, c.y), c.mask) << c.x << ", " << c.y;

    // A crop one pixel wide puts both vertical lines under the pointer.
    view = MakeView(1, 10, 10, 11, 100);
    EXPECT_EQ(HitTestBorders(view, 12, 50), BorderLeft | BorderRight);
}

TEST(AdjustHitTest, CursorFollowsTheMask)
{
    struct { int32_t mask, cursor; } cases[] = {
        {0, CursorCross}, {1, CursorSizeWE}, {4, CursorSizeWE}, {2, CursorSizeNS}, {8, CursorSizeNS},
        {3, CursorSizeNWSE}, {12, CursorSizeNWSE}, {6, CursorSizeNESW}, {9, CursorSizeNESW},
        {5, CursorCross}, {10, CursorCross}, {15, CursorCross},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorForHitMask(c.mask), c.cursor) << c.mask;
}

TEST(AdjustPointer, AtSixteenTimesTheLinesSnapToPixelBoundaries)
{
    ImageViewRecord view = MakeView(16, 0, 0, 10, 10);
    // Right border: the pixel boundary nearest to the pointer; it changes half-way between lines.
    struct { int32_t x, n; } right[] = {{2, 0}, {9, 0}, {10, 1}, {18, 1}, {25, 1}, {26, 2}, {41, 2}, {42, 3}};
    for (const auto& c : right)
        EXPECT_EQ(BorderDragPixel(view, IndexRight, c.x), c.n) << c.x;
    // Left border: the line sits one pixel before the boundary, so the pointer on it keeps it there.
    for (int32_t n = 0; n < 5; ++n) {
        view.crop[IndexLeft] = n;
        int32_t line = LinePosition(view, IndexLeft, n);
        EXPECT_EQ(BorderDragPixel(view, IndexLeft, line), n) << n;
        EXPECT_EQ(BorderDragPixel(view, IndexLeft, line + 7), n) << n;
        EXPECT_EQ(BorderDragPixel(view, IndexLeft, line + 8), n + 1) << n;
    }
    // The scroll origin is added; a point in the margin before the picture is negative (clamped later).
    view.scrollX = 5;
    EXPECT_EQ(SelectPixelX(view, 34), 7);
    EXPECT_EQ(SelectPixelX(view, -200), -7);
}

struct Move {
    int32_t index, value;
};

std::vector<Move> MovesOf(const BorderMoves& moves)
{
    std::vector<Move> list;
    for (int32_t i = 0; i < moves.count; ++i)
        list.push_back({moves.index[i], moves.value[i]});
    return list;
}

TEST(AdjustBorderDrag, LinesMoveSwapOnCrossingAndNeverMeet)
{
    // At 100 % with the picture at 2: a left or top pointer p gives p - 1, a right or bottom p - 2.
    struct Case {
        const char* what;
        int32_t state, x, y;
        std::vector<Move> moves;
        int32_t after;
    } cases[] = {
        {"left within", BorderLeft, 51, 0, {{IndexLeft, 50}}, BorderLeft},
        // After the swap the same pass drags the right border by its own rule, onto the pointer.
        {"left past right", BorderLeft, 151, 0, {{IndexLeft, 100}, {IndexRight, 150}, {IndexRight, 149}}, BorderRight},
        {"left onto right stays", BorderLeft, 101, 0, {}, BorderLeft},
        {"left unchanged", BorderLeft, 11, 0, {}, BorderLeft},
        {"right past left", BorderRight, 7, 0, {{IndexRight, 10}, {IndexLeft, 5}}, BorderLeft},
        {"right onto left stays", BorderRight, 12, 0, {}, BorderRight},
        {"bottom past top", BorderBottom, 0, 4, {{IndexBottom, 20}, {IndexTop, 2}}, BorderTop},
        {"top past bottom", BorderTop, 0, 301, {{IndexTop, 200}, {IndexBottom, 300}, {IndexBottom, 299}}, BorderBottom},
        {"corner past both", BorderLeft | BorderTop, 151, 301,
         {{IndexLeft, 100}, {IndexRight, 150}, {IndexTop, 200}, {IndexBottom, 300}, {IndexRight, 149}, {IndexBottom, 299}},
         BorderRight | BorderBottom},
        {"clamped to the picture", BorderLeft | BorderBottom, -300, 9000,
         {{IndexLeft, 0}, {IndexBottom, 480}}, BorderLeft | BorderBottom},
        {"right past the picture", BorderRight, 5000, 0, {{IndexRight, 640}}, BorderRight},
        {"not a border drag", Selecting, 151, 301, {}, Selecting},
        {"idle", Idle, 151, 301, {}, Idle},
    };
    for (const auto& c : cases) {
        ImageViewRecord view = MakeView(1, 10, 20, 100, 200);
        view.dragState = c.state;
        BorderMoves moves = PlanBorderDrag(view, c.x, c.y, 640, 480);
        std::vector<Move> got = MovesOf(moves);
        ASSERT_EQ(got.size(), c.moves.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].index, c.moves[i].index) << c.what << " move " << i;
            EXPECT_EQ(got[i].value, c.moves[i].value) << c.what << " move " << i;
        }
        EXPECT_EQ(moves.dragState, c.after) << c.what;
        EXPECT_EQ(view.crop[IndexLeft], 10) << "the plan leaves the view alone";
    }
}

TEST(AdjustBorderDrag, DragContinuesOnTheOtherSideAfterSwapping)
{
    ImageViewRecord view = MakeView(1, 10, 20, 100, 200);
    view.dragState = BorderLeft;
    // Apply each plan as the view does and keep dragging to the right, then back to the left.
    for (int32_t x : {151, 171, 60, 5}) {
        BorderMoves moves = PlanBorderDrag(view, x, 0, 640, 480);
        for (int32_t i = 0; i < moves.count; ++i)
            view.crop[moves.index[i]] = moves.value[i];
        view.dragState = moves.dragState;
        EXPECT_LT(view.crop[IndexLeft], view.crop[IndexRight]) << x;
    }
    // 171 moved the former left border, now the right one, to 169; 60 crossed back (left 58,
    // right 100); 5 moved the left border on to 4.
    EXPECT_EQ(view.crop[IndexLeft], 4);
    EXPECT_EQ(view.crop[IndexRight], 100);
    EXPECT_EQ(view.dragState, BorderLeft);
}

TEST(AdjustBand, ClientPositionsAndNormalisedRectangle)
{
    ImageViewRecord view = MakeView(4, 0, 0, 10, 10);
    view.scrollX = 3;
    view.scrollY = 1;
    EXPECT_EQ(SelectClientX(view, 3), 2);
    EXPECT_EQ(SelectClientX(view, 10), 30);
    EXPECT_EQ(SelectClientY(view, 0), -2);
    // Image point back from its client position at any zoom.
    for (double zoom : {1.0, 4.0, 16.0}) {
        view.zoom = zoom;
        EXPECT_EQ(SelectPixelX(view, SelectClientX(view, 40)), 40) << zoom;
    }
    ViewRect r = NormaliseRect(50, 7, 10, 30);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 30);
}

TEST(AdjustAutoScroll, DistancePastTheAreaIsTheScrollStep)
{
    struct { int32_t origin, p, target; } cases[] = {
        {50, -10, 40}, {5, -10, -5},   // below 0 is clamped by the scroll request
        {50, 0, 50}, {50, 396, 50}, {50, 397, 51}, {50, 400, 54},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoScrollTarget(c.origin, c.p, 396), c.target) << c.p;
}

TEST(AdjustPan, PictureFollowsThePointerInWholeImagePixels)
{
    struct { double zoom; int32_t anchor, p, pixels, newAnchor; } cases[] = {
        {4, 100, 103, 0, 100},     // at 400 % four client pixels make one image pixel
        {4, 100, 104, 1, 104},
        {4, 100, 109, 2, 108},
        {4, 100, 91, -2, 92},
        {0.25, 100, 103, 12, 103},  // at 25 % one client pixel is four image pixels
        {1, 100, 100, 0, 100},
    };
    for (const auto& c : cases) {
        PanStep step = PanAxis(c.anchor, c.p, c.zoom, 50);
        EXPECT_EQ(step.pixels, c.pixels) << c.zoom << " to " << c.p;
        EXPECT_EQ(step.anchor, c.newAnchor) << c.zoom << " to " << c.p;
        EXPECT_EQ(step.wantedOrigin, 50 - c.pixels) << c.zoom << " to " << c.p;
    }
}

}  // namespace
