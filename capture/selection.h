// Capture state and the overlay's geometry and decisions, free of any platform call.
#ifndef PICTROVE_SELECTION_H
#define PICTROVE_SELECTION_H

#include <cstdint>

// Left, top, right, bottom in screen pixels; whether right and bottom are inclusive depends on the use.
struct CaptureRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

bool operator==(const CaptureRect& a, const CaptureRect& b);
inline bool operator!=(const CaptureRect& a, const CaptureRect& b) { return !(a == b); }

// Stored in Settings.OptCapMode. Scoped, because <windows.h> has a function named Rectangle.
enum class CaptureMode : int32_t { Rectangle = 0, Window = 1, Screen = 2 };

// The mode a stored value stands for; a value outside 0..2 (a hand-edited registry) counts as Rectangle,
// so the overlay never sits in a mode that no mouse input can end.
CaptureMode CaptureModeOf(int32_t optCapMode);

// A block transfer's destination: x, y, width, height.
struct CaptureBar {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The process-wide state of one capture; the overlay owns it.
extern CaptureRect DragRect;        // as dragged: left/top the first corner, not ordered
extern CaptureRect Selection;       // what will be grabbed
extern CaptureRect HighlightRect;   // the window rectangle framed in Window mode
extern uint8_t SelectionStarted;    // a Rectangle selection has its first corner
extern char ActionLetter;           // 0 or 'A', 'C', 'E', 'P', 'S'
extern bool SelectionFixed;         // Selection is complete as it stands (the last region): grabbed unchanged
// Whether each exclusive-or mark is now on view, so a repaint can draw it again over the frozen image.
extern bool SelectionFrameOnView;
extern bool HighlightOnView;

extern const CaptureRect NoSelection;   // (-1, -1, -1, -1)
extern const CaptureRect NoHighlight;   // (-10, -10, -10, -10), off the screen

// The state of a freshly shown overlay. Screen mode selects the whole screen at once.
void ResetCaptureState(CaptureMode mode, int32_t screenWidth, int32_t screenHeight);

// Swaps corners so that left <= right and top <= bottom.
CaptureRect OrderRect(CaptureRect rect);

// Left and top at least 0, right at most screenWidth, bottom at most screenHeight.
CaptureRect ClampToScreen(CaptureRect rect, int32_t screenWidth, int32_t screenHeight);

// The dotted frame of an ordered selection (right and bottom inclusive) as a focus rectangle, whose
// right and bottom are exclusive, so the frame encloses exactly the pixels a grab would take.
CaptureRect SelectionFocusRect(CaptureRect selection);

// Recomputes Selection from DragRect and gives its focus rectangle to draw. Returns false when nothing
// is to be drawn: DragRect still holds NoSelection, the mark of an overlay where nothing was pressed yet.
bool PlanSelectionFrame(CaptureRect* focusRect);

// The 5-pixel frame inside rect (right and bottom exclusive), as up to four bars: left, right, top,
// bottom. Side bars own the corners; on a rectangle under 10 pixels the bars shrink so that every pixel
// within 5 of an edge is still covered exactly once. Returns how many bars (empty bars are left out).
int FrameBars(CaptureRect rect, CaptureBar bars[4]);

enum class HighlightRequest { Reset, Erase, Show };

// The state change of a highlight request, and the frames to invert on the overlay, in order (0 to 2).
// Show clamps rect to the screen; an unchanged rectangle redraws nothing.
int PlanHighlight(HighlightRequest request, CaptureRect rect, int32_t screenWidth, int32_t screenHeight,
                  CaptureRect frames[2]);

// The area to copy for the current Selection (right and bottom inclusive), clipped to the screen.
// Returns false when nothing of it lies on the screen or it is empty.
bool GrabArea(CaptureRect selection, int32_t screenWidth, int32_t screenHeight, CaptureBar* area);

// A window's rectangle has exclusive right and bottom; the grab counts them inclusive.
CaptureRect InclusiveWindowRect(CaptureRect rect);

// The action letter of a typed character: 'p', 'c', 'e', 's', 'a' in upper case, anything else 0.
char ActionLetterFor(unsigned int character);

// What the overlay does on a message, decided from the mode and the capture state.
enum class MoveStep { Nothing, Highlight, Stretch };
MoveStep DecideMouseMove(CaptureMode mode);

enum class LeftDownStep { Nothing, StartSelection, FinishSelection };
LeftDownStep DecideLeftDown(CaptureMode mode);

// Updates SelectionStarted: a Rectangle selection that is still a single point stays open.
enum class LeftUpStep { KeepSelecting, Grab };
LeftUpStep DecideLeftUp(CaptureMode mode);

// Writes the new mode into *optCapMode, so the switch also holds for later captures.
enum class RightDownStep { Nothing, LeaveWindowMode, EnterWindowMode };
RightDownStep DecideRightDown(int32_t* optCapMode);

// Mouse coordinates of a message parameter: low and high 16 bits, signed (as GET_X_LPARAM and
// GET_Y_LPARAM read them), so a point left of or above the window's origin comes out negative.
int32_t MessageX(uint32_t lParam);
int32_t MessageY(uint32_t lParam);

#endif
