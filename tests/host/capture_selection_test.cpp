// Unit tests of the capture state and geometry: dragging, clicking, frames, highlight, clipping, letters.
#include "capture/selection.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Pixel columns run from 0 to 1023 and rows from 0 to 767. Inclusive rectangles therefore end at
// 1023, 767 and exclusive ones at 1024, 768.
const int32_t Width = 1024;
const int32_t Height = 768;

bool SameBar(const CaptureBar& a, const CaptureBar& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A screen of counters where the tests replay the overlay's exclusive-or drawings: an even count
// is a pixel as the frozen image has it, an odd one is inverted.
struct InvertGrid {
    int32_t width, height;
    // Row by row, one counter per pixel. Keeping counts rather than a flag lets a test tell a
    // pixel inverted once from one inverted three times, which look alike on the screen.
    std::vector<int> count;
    InvertGrid(int32_t w, int32_t h) : width(w), height(h), count(size_t(w * h), 0) {}
    // Parts of a bar beyond the grid are dropped, so they neither fail a test nor write outside
    // the vector.
    void Bar(const CaptureBar& bar)
    {
        for (int32_t y = bar.y; y < bar.y + bar.height; ++y)
            for (int32_t x = bar.x; x < bar.x + bar.width; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    ++count[size_t(y * width + x)];
    }
    // Drawing the same rectangle a second time makes the counts even again, which is how a frame
    // is erased. It works if both calls get exactly the same rectangle.
    void Frame(CaptureRect rect)
    {
        CaptureBar bars[4];
        const int n = FrameBars(rect, bars);
        for (int i = 0; i < n; ++i)
            Bar(bars[i]);
    }
    bool Inverted(int32_t x, int32_t y) const { return count[size_t(y * width + x)] % 2 == 1; }
};

// Within 5 pixels of an edge of rect (right and bottom exclusive).
bool OnBorder(CaptureRect r, int32_t x, int32_t y)
{
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        return false;
    // In a rectangle narrower or lower than 10 pixels the two 5-pixel edges meet, and each of its
    // pixels counts as border: for columns 10 to 18 the tests are x < 15 and x >= 14.
    return x < r.left + 5 || x >= r.right - 5 || y < r.top + 5 || y >= r.bottom - 5;
}

// Drives the state the way the overlay procedure does, counting the dotted frames it would invert.
class RectangleSelection : public ::testing::Test {
protected:
    // The capture state is global, so it must be reset before each test. The case loop calls this
    // again between drags; it leaves framesDrawn and lastRelease as they are.
    void SetUp() override { ResetCaptureState(CaptureMode::Rectangle, Width, Height); }

    // Each PlanSelectionFrame call toggles the dotted frame. The first must come before DragRect
    // changes, so that the old frame is inverted over its own rectangle; the second then puts the
    // new one on view.
    void Move(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        CaptureRect focus;
        if (PlanSelectionFrame(&focus))
            ++framesDrawn;
        DragRect = {left, top, right, bottom};
        if (PlanSelectionFrame(&focus))
            ++framesDrawn;
    }
    void Press(int32_t x, int32_t y)
    {
        switch (DecideLeftDown(CaptureMode::Rectangle)) {
        case LeftDownStep::StartSelection:
            Move(x, y, x, y);
            // DecideLeftDown just names the step, and the caller opens the selection. Until this
            // is set, moves do not stretch and a release does not grab.
            SelectionStarted = 1;
            break;
        case LeftDownStep::FinishSelection:
            // A press with a selection open ends it through the same decision as a release. The
            // outcome goes to lastRelease, because Press returns nothing.
            lastRelease = DecideLeftUp(CaptureMode::Rectangle);
            break;
        case LeftDownStep::Nothing:
            break;
        }
    }
    void MouseTo(int32_t x, int32_t y)
    {
        // The first corner stays fixed while right and bottom follow the pointer, so after a drag
        // up or left DragRect has right < left or bottom < top.
        if (DecideMouseMove(CaptureMode::Rectangle) == MoveStep::Stretch)
            Move(DragRect.left, DragRect.top, x, y);
    }
    LeftUpStep Release() { return lastRelease = DecideLeftUp(CaptureMode::Rectangle); }

    CaptureBar Grabbed()
    {
        CaptureRect focus;
        // The call toggles, so Grabbed must run once per selection and while the frame is on view;
        // a second call would bring the frame back.
        PlanSelectionFrame(&focus);   // the grab takes the dotted frame away first
        CaptureBar area = {};
        EXPECT_TRUE(GrabArea(Selection, Width, Height, &area));
        return area;
    }

    int framesDrawn = 0;
    LeftUpStep lastRelease = LeftUpStep::KeepSelecting;
};

// Both corners belong to the grab, so 10 to 20 is 20 - 10 + 1 = 11 pixels, whichever corner was
// pressed first.
TEST_F(RectangleSelection, DragsInEveryDirectionGrabInclusiveCorners)
{
    struct Case { int32_t x0, y0, x1, y1; CaptureBar grab; } cases[] = {
        {10, 10, 20, 20, {10, 10, 11, 11}},
        {20, 20, 10, 10, {10, 10, 11, 11}},   // reverse drag, same grab
        {20, 10, 10, 20, {10, 10, 11, 11}},
        {10, 10, 10, 40, {10, 10, 1, 31}},    // same column: a one-pixel strip
        {0, 767, 1023, 767, {0, 767, 1024, 1}},
        {0, 0, 1023, 767, {0, 0, Width, Height}},
    };
    for (const Case& c : cases) {
        SetUp();
        Press(c.x0, c.y0);
        // An intermediate stop, halfway across in x and already at the final y. The grab must
        // depend on the two end points and not on the path between them.
        MouseTo((c.x0 + c.x1) / 2, c.y1);
        MouseTo(c.x1, c.y1);
        ASSERT_EQ(Release(), LeftUpStep::Grab) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        // The release that grabs must also close the selection, or the next press would be taken
        // as its second click.
        EXPECT_EQ(SelectionStarted, 0);
        EXPECT_TRUE(SameBar(Grabbed(), c.grab)) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        EXPECT_FALSE(SelectionFrameOnView) << "the dotted frame must not be in the grab";
    }
}

TEST_F(RectangleSelection, ClickMoveClickGrabsBetweenTheClicks)
{
    Press(10, 10);
    // The first release comes with both corners still on one pixel, so it leaves the selection
    // open for a second click.
    EXPECT_EQ(Release(), LeftUpStep::KeepSelecting);
    EXPECT_EQ(SelectionStarted, 1);
    MouseTo(30, 40);
    Press(30, 40);
    // The second press already grabs, without waiting for its release. The area is 30 - 10 + 1 =
    // 21 by 40 - 10 + 1 = 31.
    EXPECT_EQ(lastRelease, LeftUpStep::Grab);
    EXPECT_TRUE(SameBar(Grabbed(), {10, 10, 21, 31}));
}

TEST_F(RectangleSelection, SecondClickWithoutMovingKeepsTheSelectionOpen)
{
    Press(10, 10);
    Release();
    Press(10, 10);
    // Both corners still coincide, so there is nothing stretched to grab. Equality in one
    // direction is not enough for this: the drag from (10, 10) to (10, 40) above is grabbed as a
    // strip.
    EXPECT_EQ(lastRelease, LeftUpStep::KeepSelecting);
    EXPECT_EQ(SelectionStarted, 1);
    EXPECT_TRUE(DragRect == (CaptureRect{10, 10, 10, 10}));
    EXPECT_TRUE(SelectionFrameOnView);
}

TEST_F(RectangleSelection, ReleaseWithNothingPressedStartsNothing)
{
    // A release without a press must not open a selection, or the move that follows would stretch
    // a rectangle from NoSelection's corners.
    EXPECT_EQ(Release(), LeftUpStep::KeepSelecting);
    EXPECT_EQ(SelectionStarted, 0);
    MouseTo(300, 300);
    EXPECT_TRUE(DragRect == NoSelection);
    EXPECT_EQ(framesDrawn, 0);
}

TEST_F(RectangleSelection, FrameEnclosesTheSelectionAndStaysBalanced)
{
    // The press counts one frame, as there is no old one to take away, and the move counts two,
    // the old frame off and the new one on. That makes the 3 expected at the end; the direct call
    // below is not counted.
    Press(20, 20);
    MouseTo(10, 15);
    CaptureRect focus;
    // Draws the frame away, as the grab does, and reports the rectangle it inverted.
    ASSERT_TRUE(PlanSelectionFrame(&focus));
    // The corners are put in order and right and bottom become exclusive: dragging from (20, 20)
    // to (10, 15) gives 10 to 21 and 15 to 21.
    EXPECT_TRUE(focus == (CaptureRect{10, 15, 21, 21}));
    EXPECT_FALSE(SelectionFrameOnView);
    // A repaint draws the frame again from Selection: it must be the very rectangle inverted here.
    EXPECT_TRUE(SelectionFocusRect(Selection) == focus);
    // The untouched NoSelection of a fresh overlay is never drawn.
    EXPECT_EQ(framesDrawn, 3);
}

TEST(CaptureState, FreshOverlayStateByMode)
{
    // Leftovers of an earlier overlay are planted first, so that the reset has something to clear.
    ActionLetter = 'S';
    SelectionStarted = 1;
    ResetCaptureState(CaptureMode::Screen, Width, Height);
    // Screen mode starts with the whole screen selected, as inclusive corners; GrabArea turns them
    // back into the full 1024 by 768.
    EXPECT_TRUE(Selection == (CaptureRect{0, 0, 1023, 767}));
    EXPECT_EQ(ActionLetter, 0);
    EXPECT_EQ(SelectionStarted, 0);
    CaptureBar area;
    ASSERT_TRUE(GrabArea(Selection, Width, Height, &area));
    EXPECT_TRUE(SameBar(area, {0, 0, Width, Height}));

    ResetCaptureState(CaptureMode::Window, Width, Height);
    EXPECT_TRUE(Selection == NoSelection);
    EXPECT_TRUE(DragRect == NoSelection);
    EXPECT_TRUE(HighlightRect == NoHighlight);
}

TEST(CaptureState, StoredModeValues)
{
    EXPECT_EQ(CaptureModeOf(0), CaptureMode::Rectangle);
    EXPECT_EQ(CaptureModeOf(1), CaptureMode::Window);
    EXPECT_EQ(CaptureModeOf(2), CaptureMode::Screen);
    // Values outside 0 to 2, negative ones included, fall back to Rectangle, so a damaged setting
    // still gives a working mode.
    EXPECT_EQ(CaptureModeOf(3), CaptureMode::Rectangle);
    EXPECT_EQ(CaptureModeOf(-1), CaptureMode::Rectangle);
}

TEST(FrameBars, SpacedAsFiveWideBarsWithCornersInTheSideBars)
{
    CaptureBar bars[4];
    // The side bars take the full height and the other two fit between them, 300 - 100 - 2 * 5 =
    // 190 wide. If the corners were in two bars they would be inverted twice and vanish from the
    // frame.
    ASSERT_EQ(FrameBars({100, 50, 300, 150}, bars), 4);
    EXPECT_TRUE(SameBar(bars[0], {100, 50, 5, 100}));
    EXPECT_TRUE(SameBar(bars[1], {295, 50, 5, 100}));
    EXPECT_TRUE(SameBar(bars[2], {105, 50, 190, 5}));
    EXPECT_TRUE(SameBar(bars[3], {105, 145, 190, 5}));
}

// Checks the counts themselves, not their parity, so a pixel covered three times fails too. The
// small rectangles matter most, since there opposite bars would overlap.
TEST(FrameBars, EveryBorderPixelInvertedExactlyOnce)
{
    const CaptureRect rects[] = {
        {10, 10, 60, 40}, {3, 4, 13, 14},   // at and just above the 10-pixel limit
        {10, 10, 19, 30}, {10, 10, 30, 19}, // narrower or lower than two bars
        {10, 10, 16, 16}, {10, 10, 11, 50}, {10, 10, 50, 11}, {20, 20, 21, 21},
        {0, 0, 64, 48},                     // the whole grid
    };
    for (const CaptureRect& r : rects) {
        // A new grid for each rectangle, as counts left from the one before would add up.
        InvertGrid grid(64, 48);
        grid.Frame(r);
        for (int32_t y = 0; y < grid.height; ++y)
            for (int32_t x = 0; x < grid.width; ++x)
                ASSERT_EQ(grid.count[size_t(y * grid.width + x)], OnBorder(r, x, y) ? 1 : 0)
                    << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom
                    << " pixel " << x << "," << y;
    }
}

TEST(FrameBars, EmptyOrInvertedRectanglesDrawNothing)
{
    // The last rectangle guards against testing the width by subtraction: INT32_MIN - INT32_MAX
    // does not fit 32 bits and would wrap to 1, which looks like a drawable width.
    const CaptureRect rects[] = {NoHighlight, {5, 5, 5, 20}, {5, 5, 20, 5}, {20, 20, 10, 10},
                                 {INT32_MAX, 0, INT32_MIN, 10}};
    for (const CaptureRect& r : rects) {
        CaptureBar bars[4];
        EXPECT_EQ(FrameBars(r, bars), 0) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// Replays each planned frame on a grid and compares the grid with the global highlight state. A
// frame drawn but not recorded, or recorded but not drawn, shows as a pixel of the wrong parity.
class Highlight : public ::testing::Test {
protected:
    void SetUp() override { ResetCaptureState(CaptureMode::Window, 64, 48); }
    // Applies a request to the grid and returns how many frames it inverted.
    int Request(HighlightRequest request, CaptureRect rect = NoHighlight)
    {
        // Room for the two frames a move needs: the old highlight inverted away and the new one
        // inverted in.
        CaptureRect frames[2];
        const int n = PlanHighlight(request, rect, 64, 48, frames);
        for (int i = 0; i < n; ++i)
            grid.Frame(frames[i]);
        return n;
    }
    // The grid shows exactly the frame of HighlightRect when one is on view, else nothing.
    void ExpectOnView()
    {
        for (int32_t y = 0; y < grid.height; ++y)
            for (int32_t x = 0; x < grid.width; ++x)
                ASSERT_EQ(grid.Inverted(x, y), HighlightOnView && OnBorder(HighlightRect, x, y))
                    << "pixel " << x << "," << y;
    }
    // Same size as the screen in SetUp and in Request, so clamped frames fit the grid exactly.
    InvertGrid grid{64, 48};
};

TEST_F(Highlight, MovingTheHighlightKeepsOneFrameOnView)
{
    EXPECT_EQ(Request(HighlightRequest::Show, {10, 10, 40, 30}), 1);
    ExpectOnView();
    // In Window mode Selection receives the highlight unchanged, with right and bottom exclusive.
    // It has to go through InclusiveWindowRect before a grab.
    EXPECT_TRUE(Selection == (CaptureRect{10, 10, 40, 30}));
    EXPECT_EQ(Request(HighlightRequest::Show, {20, 5, 50, 45}), 2);
    ExpectOnView();
    // At 8 by 4 pixels the frame fills the whole rectangle, so erasing the previous frame and
    // drawing this one must not mix up their pixels.
    EXPECT_EQ(Request(HighlightRequest::Show, {22, 22, 30, 26}), 2);   // a small control
    ExpectOnView();
    EXPECT_EQ(Request(HighlightRequest::Erase), 1);
    ExpectOnView();
    EXPECT_TRUE(HighlightRect == (CaptureRect{22, 22, 30, 26})) << "erase keeps the rectangle";
    EXPECT_EQ(Request(HighlightRequest::Erase), 0) << "a second erase would draw the frame again";
    // Erase keeps the rectangle, while Reset forgets it. With no frame on view, Reset has nothing
    // to invert and so plans none.
    EXPECT_EQ(Request(HighlightRequest::Reset), 0);
    EXPECT_TRUE(HighlightRect == NoHighlight);
    ExpectOnView();
}

TEST_F(Highlight, UnchangedRectangleRedrawsNothing)
{
    Request(HighlightRequest::Show, {10, 10, 40, 30});
    // Erasing and redrawing the same frame would end with the same picture but make it flicker, so
    // the plan is empty.
    EXPECT_EQ(Request(HighlightRequest::Show, {10, 10, 40, 30}), 0);
    // Two windows reaching off the screen by different amounts clamp to the same highlight.
    Request(HighlightRequest::Show, {-20, -30, 30, 20});
    // Both rectangles clamp to {0, 0, 30, 20}. The comparison has to use the clamped rectangle;
    // comparing the windows as given would plan two frames.
    EXPECT_EQ(Request(HighlightRequest::Show, {-50, -5, 30, 20}), 0);
    ExpectOnView();
}

TEST(HighlightClamp, PartlyOffScreenWindowsKeepTheirOnScreenPart)
{
    struct Case { CaptureRect window, clamped; } cases[] = {
        {{-20, -30, 200, 100}, {0, 0, 200, 100}},
        {{900, 700, 1100, 800}, {900, 700, 1024, 768}},
        {{-8, -8, 1032, 776}, {0, 0, 1024, 768}},   // a maximised window's hidden border
        {{100, 50, 300, 150}, {100, 50, 300, 150}},
    };
    for (const Case& c : cases) {
        // Each case starts without a highlight, so the result cannot be left over from the case
        // before.
        ResetCaptureState(CaptureMode::Window, Width, Height);
        CaptureRect frames[2];
        // The planned frames are not looked at here; the test reads the rectangle stored in the
        // global state.
        PlanHighlight(HighlightRequest::Show, c.window, Width, Height, frames);
        EXPECT_TRUE(HighlightRect == c.clamped) << c.window.left << "," << c.window.top;
        EXPECT_TRUE(Selection == c.clamped);
    }
}

TEST(GrabArea, WindowRectangleBecomesInclusiveBeforeTheGrab)
{
    CaptureBar area;
    // The window's 300 is exclusive and becomes 299, so the width is 299 - 100 + 1 = 200. Passed
    // on unconverted, the rectangle would grab one column and one row too many.
    ASSERT_TRUE(GrabArea(InclusiveWindowRect({100, 50, 300, 150}), Width, Height, &area));
    EXPECT_TRUE(SameBar(area, {100, 50, 200, 100}));
    // A window clamped at the screen's right and bottom edge still ends on the last pixel.
    ASSERT_TRUE(GrabArea(InclusiveWindowRect({900, 700, 1024, 768}), Width, Height, &area));
    // 1024 becomes 1023, the last column, giving 1023 - 900 + 1 = 124 columns and 767 - 700 + 1 =
    // 68 rows.
    EXPECT_TRUE(SameBar(area, {900, 700, 124, 68}));
}

TEST(GrabArea, ClippedToTheScreen)
{
    // Clipping comes before measuring: -5 to 10 is cut to 0 to 10, 11 pixels, and 1000 to 1100 to
    // 1000 to 1023, 24 pixels. Measured first, the INT32_MIN to INT32_MAX selection would
    // overflow.
    struct Case { CaptureRect selection; bool any; CaptureBar area; } cases[] = {
        {{-5, -5, 10, 10}, true, {0, 0, 11, 11}},
        {{1000, 760, 1100, 800}, true, {1000, 760, 24, 8}},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true, {0, 0, Width, Height}},
        {{1024, 0, 1100, 10}, false, {}},   // wholly right of the screen
        {{0, -20, 10, -1}, false, {}},      // wholly above it
        // A Window-mode click before any highlight: nothing to grab.
        {InclusiveWindowRect(NoSelection), false, {}},
    };
    for (const Case& c : cases) {
        CaptureBar area = {};
        EXPECT_EQ(GrabArea(c.selection, Width, Height, &area), c.any) << c.selection.left << "," << c.selection.top;
        // When nothing is left on the screen the return value is the whole answer, and the area is
        // not compared.
        if (c.any) {
            EXPECT_TRUE(SameBar(area, c.area)) << c.selection.left << "," << c.selection.top;
        }
    }
}

TEST(ActionLetters, OnlyTheFiveLowerCaseLettersChoose)
{
    // The last value has 's' in its low byte. It must choose nothing, so the whole character value
    // has to be compared before it is narrowed to a char.
    const struct { unsigned int typed; char letter; } cases[] = {
        {'p', 'P'}, {'c', 'C'}, {'e', 'E'}, {'s', 'S'}, {'a', 'A'},
        {'P', 0}, {'C', 0}, {'E', 0}, {'S', 0}, {'A', 0},   // Caps Lock on
        {'x', 0}, {'b', 0}, {' ', 0}, {0, 0}, {0xE9, 0}, {'s' + 0x100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionLetterFor(c.typed), c.letter) << "typed " << c.typed;
}

TEST(ActionLetters, LastCharacterTypedCounts)
{
    const struct { const char* typed; char letter; } cases[] = {
        {"sx", 0}, {"xs", 'S'}, {"pc", 'C'}, {"", 0},
    };
    for (const auto& c : cases) {
        ActionLetter = 0;
        // Every character overwrites the letter, also with 0. In "sx" the x cancels the S, while
        // in "xs" the S is last and stands; the empty string leaves the 0 set above.
        for (const char* p = c.typed; *p; ++p)
            ActionLetter = ActionLetterFor(static_cast<unsigned char>(*p));
        EXPECT_EQ(ActionLetter, c.letter) << c.typed;
    }
}

TEST(OverlayDecisions, RightButtonSwitchesBetweenRectangleAndWindow)
{
    // The mode is passed by pointer and changed in place, so each row gives it before and after.
    // The unknown 9 is replaced by a proper value, 1, once the button is pressed.
    const struct { int32_t mode; uint8_t started; RightDownStep step; int32_t after; } cases[] = {
        {0, 0, RightDownStep::EnterWindowMode, 1},
        {0, 1, RightDownStep::Nothing, 0},          // a rectangle selection is open
        {1, 0, RightDownStep::LeaveWindowMode, 0},
        {2, 0, RightDownStep::LeaveWindowMode, 0},
        {9, 0, RightDownStep::EnterWindowMode, 1},  // an unknown stored value counts as Rectangle
    };
    for (const auto& c : cases) {
        int32_t mode = c.mode;
        SelectionStarted = c.started;
        EXPECT_EQ(DecideRightDown(&mode), c.step) << "mode " << c.mode;
        EXPECT_EQ(mode, c.after) << "mode " << c.mode;
    }
    // SelectionStarted is global and the last row need not leave it 0, so it is cleared for tests
    // that do not reset the state themselves.
    SelectionStarted = 0;
}

TEST(OverlayDecisions, MouseAndLeftButtonByMode)
{
    // An open selection turns the same two events into other steps: the move stretches instead of
    // doing nothing, and the press finishes instead of starting.
    const struct { CaptureMode mode; uint8_t started; MoveStep move; LeftDownStep down; } cases[] = {
        {CaptureMode::Rectangle, 0, MoveStep::Nothing, LeftDownStep::StartSelection},
        {CaptureMode::Rectangle, 1, MoveStep::Stretch, LeftDownStep::FinishSelection},
        {CaptureMode::Window, 0, MoveStep::Highlight, LeftDownStep::Nothing},
        {CaptureMode::Screen, 0, MoveStep::Highlight, LeftDownStep::Nothing},
    };
    for (const auto& c : cases) {
        SelectionStarted = c.started;
        EXPECT_EQ(DecideMouseMove(c.mode), c.move) << int(c.mode) << "/" << int(c.started);
        EXPECT_EQ(DecideLeftDown(c.mode), c.down) << int(c.mode) << "/" << int(c.started);
    }
    SelectionStarted = 0;
}

TEST(OverlayDecisions, LeftButtonUpGrabsAtOnceOutsideRectangleMode)
{
    for (CaptureMode mode : {CaptureMode::Window, CaptureMode::Screen}) {
        ResetCaptureState(mode, Width, Height);
        // No press comes first and SelectionStarted is 0, yet the release grabs. In Rectangle mode
        // the same release would keep selecting.
        EXPECT_EQ(DecideLeftUp(mode), LeftUpStep::Grab) << int(mode);
    }
}

TEST(OverlayDecisions, MouseCoordinatesAreSigned16Bit)
{
    // The low 16 bits are x and the high 16 bits are y: 0x0010 is 16 and 0x0014 is 20.
    EXPECT_EQ(MessageX(0x00140010u), 16);
    EXPECT_EQ(MessageY(0x00140010u), 20);
    // Left of and above the origin (a captured mouse beyond the overlay's top left corner).
    EXPECT_EQ(MessageX(0xFFFFFFFFu), -1);
    EXPECT_EQ(MessageY(0xFFFFFFFFu), -1);
    // Each half is sign-extended by itself: 0xFD8F is 64911 - 65536 = -625 and 0xFCE0 is 64736 -
    // 65536 = -800. Read as unsigned, they would put the pointer far off to the right and below.
    EXPECT_EQ(MessageX(0xFCE0FD8Fu), -625);
    EXPECT_EQ(MessageY(0xFCE0FD8Fu), -800);
    // The largest of each sign: the halves do not borrow from one another.
    EXPECT_EQ(MessageX(0x80007FFFu), 32767);
    EXPECT_EQ(MessageY(0x80007FFFu), -32768);
}

}  // namespace
