// Capture state and the overlay's geometry and decisions: rectangles, frames, clipping, letters.
#include "capture/selection.h"

#include <algorithm>

CaptureRect DragRect = {-1, -1, -1, -1};
CaptureRect Selection = {-1, -1, -1, -1};
CaptureRect HighlightRect = {-10, -10, -10, -10};
uint8_t SelectionStarted = 0;
char ActionLetter = 0;
bool SelectionFixed = false;
bool SelectionFrameOnView = false;
bool HighlightOnView = false;

const CaptureRect NoSelection = {-1, -1, -1, -1};
// ClampToScreen never returns a negative left or top, so no clamped rectangle equals this value
// and the first Show after a reset is not mistaken for an unchanged one.
const CaptureRect NoHighlight = {-10, -10, -10, -10};

enum { FrameThickness = 5 };

bool operator==(const CaptureRect& a, const CaptureRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

CaptureMode CaptureModeOf(int32_t optCapMode)
{
    switch (optCapMode) {
    case 1: return CaptureMode::Window;
    case 2: return CaptureMode::Screen;
    default: return CaptureMode::Rectangle;
    }
}

void ResetCaptureState(CaptureMode mode, int32_t screenWidth, int32_t screenHeight)
{
    ActionLetter = 0;
    DragRect = NoSelection;
    Selection = NoSelection;
    HighlightRect = NoHighlight;
    HighlightOnView = false;
    SelectionFrameOnView = false;
    SelectionStarted = 0;
    SelectionFixed = false;
    if (mode == CaptureMode::Screen)
        Selection = {0, 0, screenWidth - 1, screenHeight - 1};
}

// Each axis is swapped on its own, so a drag from (300, 50) to (100, 200) becomes {100, 50, 300,
// 200}. The argument is a copy, so DragRect keeps its first corner.
CaptureRect OrderRect(CaptureRect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// A rectangle wholly off the screen comes out reversed, for example left 2000 and right 1920;
// FrameBars then yields no bars for it.
CaptureRect ClampToScreen(CaptureRect rect, int32_t screenWidth, int32_t screenHeight)
{
    rect.left = std::max<int32_t>(rect.left, 0);
    rect.top = std::max<int32_t>(rect.top, 0);
    rect.right = std::min(rect.right, screenWidth);
    rect.bottom = std::min(rect.bottom, screenHeight);
    return rect;
}

CaptureRect SelectionFocusRect(CaptureRect selection)
{
    return {selection.left, selection.top, selection.right + 1, selection.bottom + 1};
}

bool PlanSelectionFrame(CaptureRect* focusRect)
{
    // Selection is assigned before the check, so it also becomes NoSelection when nothing was
    // pressed yet.
    Selection = OrderRect(DragRect);
    if (DragRect == NoSelection)
        return false;
    *focusRect = SelectionFocusRect(Selection);
    // The frame is an exclusive-or mark: drawing it a second time at the same place removes it, so
    // each planned drawing flips the flag.
    SelectionFrameOnView = !SelectionFrameOnView;
    return true;
}

int FrameBars(CaptureRect rect, CaptureBar bars[4])
{
    // 64-bit sizes: a rectangle spanning most of the 32-bit range must not wrap around.
    const int64_t width = int64_t(rect.right) - rect.left;
    const int64_t height = int64_t(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0)
        return 0;
    // The second bar of each pair gets only what the first left over: a width of 7 gives 5 and 2,
    // with a middle of 0. Overlapping bars would invert a pixel twice and so restore it.
    const int64_t leftBar = std::min<int64_t>(FrameThickness, width);
    const int64_t rightBar = std::min<int64_t>(FrameThickness, width - leftBar);
    const int64_t topBar = std::min<int64_t>(FrameThickness, height);
    const int64_t bottomBar = std::min<int64_t>(FrameThickness, height - topBar);
    const int64_t middle = width - leftBar - rightBar;
    // A 100 x 50 rectangle at (0, 0) gives {0, 0, 5, 50}, {95, 0, 5, 50}, {5, 0, 90, 5} and {5,
    // 45, 90, 5}.
    const CaptureBar all[4] = {
        {rect.left, rect.top, int32_t(leftBar), int32_t(height)},
        {int32_t(rect.right - rightBar), rect.top, int32_t(rightBar), int32_t(height)},
        {int32_t(rect.left + leftBar), rect.top, int32_t(middle), int32_t(topBar)},
        {int32_t(rect.left + leftBar), int32_t(rect.bottom - bottomBar), int32_t(middle), int32_t(bottomBar)},
    };
    int count = 0;
    for (const CaptureBar& bar : all)
        if (bar.width > 0 && bar.height > 0)
            bars[count++] = bar;
    return count;
}

int PlanHighlight(HighlightRequest request, CaptureRect rect, int32_t screenWidth, int32_t screenHeight,
                  CaptureRect frames[2])
{
    int count = 0;
    switch (request) {
    case HighlightRequest::Reset:
        HighlightRect = NoHighlight;
        HighlightOnView = false;
        return 0;
    case HighlightRequest::Erase:
        // Inverting a frame that is not on view would draw it instead of removing it.
        if (HighlightOnView)
            frames[count++] = HighlightRect;
        HighlightOnView = false;
        return count;
    case HighlightRequest::Show:
        break;
    }
    const CaptureRect clamped = ClampToScreen(rect, screenWidth, screenHeight);
    if (clamped == HighlightRect)
        return 0;
    // The old frame must be taken before HighlightRect is overwritten; inverting it again is what
    // removes it from the overlay.
    if (HighlightOnView)
        frames[count++] = HighlightRect;
    HighlightRect = clamped;
    // Right and bottom are still exclusive here, whereas GrabArea counts them as inclusive;
    // InclusiveWindowRect converts between the two.
    Selection = clamped;
    frames[count++] = clamped;
    HighlightOnView = true;
    return count;
}

bool GrabArea(CaptureRect selection, int32_t screenWidth, int32_t screenHeight, CaptureBar* area)
{
    // On a 1920 x 1080 screen, {-5, 10, 99, 2000} is cut to 0, 10, 99, 1079 and gives a 100 x 1070
    // area at (0, 10).
    const int64_t left = std::max<int64_t>(selection.left, 0);
    const int64_t top = std::max<int64_t>(selection.top, 0);
    const int64_t right = std::min<int64_t>(selection.right, int64_t(screenWidth) - 1);
    const int64_t bottom = std::min<int64_t>(selection.bottom, int64_t(screenHeight) - 1);
    // NoSelection ends here, since its left is raised to 0 while its right stays -1. A single
    // point passes as a 1 x 1 area.
    if (right < left || bottom < top)
        return false;
    *area = {int32_t(left), int32_t(top), int32_t(right - left + 1), int32_t(bottom - top + 1)};
    return true;
}

CaptureRect InclusiveWindowRect(CaptureRect rect)
{
    rect.right -= 1;
    rect.bottom -= 1;
    return rect;
}

char ActionLetterFor(unsigned int character)
{
    switch (character) {
    case 'p': return 'P';
    case 'c': return 'C';
    case 'e': return 'E';
    case 's': return 'S';
    case 'a': return 'A';
    default: return 0;
    }
}

MoveStep DecideMouseMove(CaptureMode mode)
{
    if (mode != CaptureMode::Rectangle)
        return MoveStep::Highlight;
    return SelectionStarted ? MoveStep::Stretch : MoveStep::Nothing;
}

LeftDownStep DecideLeftDown(CaptureMode mode)
{
    if (mode != CaptureMode::Rectangle)
        return LeftDownStep::Nothing;
    // A press while a selection is open is the second click of a click-move-click selection, which
    // DecideLeftUp makes possible by keeping a single point open.
    return SelectionStarted ? LeftDownStep::FinishSelection : LeftDownStep::StartSelection;
}

LeftUpStep DecideLeftUp(CaptureMode mode)
{
    if (mode == CaptureMode::Rectangle) {
        // A release with nothing pressed on this overlay (a button that went down before it opened)
        // must not start a selection at the off-screen corner (-1, -1).
        if (DragRect == NoSelection)
            return LeftUpStep::KeepSelecting;
        if (Selection.left == Selection.right && Selection.top == Selection.bottom) {
            SelectionStarted = 1;
            return LeftUpStep::KeepSelecting;
        }
        // Cleared before the grab, so a later mouse move no longer stretches this selection.
        SelectionStarted = 0;
    }
    return LeftUpStep::Grab;
}

RightDownStep DecideRightDown(int32_t* optCapMode)
{
    const CaptureMode mode = CaptureModeOf(*optCapMode);
    if (mode != CaptureMode::Rectangle) {
        *optCapMode = int32_t(CaptureMode::Rectangle);
        return RightDownStep::LeaveWindowMode;
    }
    // An open selection blocks the switch, and the stored mode stays unchanged.
    if (SelectionStarted)
        return RightDownStep::Nothing;
    *optCapMode = int32_t(CaptureMode::Window);
    return RightDownStep::EnterWindowMode;
}

int32_t MessageX(uint32_t lParam)
{
    return int32_t(int16_t(uint16_t(lParam & 0xFFFFu)));
}

int32_t MessageY(uint32_t lParam)
{
    return int32_t(int16_t(uint16_t(lParam >> 16)));
}
