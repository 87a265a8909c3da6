// Arithmetic of the mouse on the image view: hit test, pointer to image pixel, line drags, rubber band, auto-scroll, pan.
#ifndef PICTROVE_DRAG_MATH_H
#define PICTROVE_DRAG_MATH_H

#include <cstdint>

#include "adjust/view_math.h"

// Border bits whose line lies within 3 client pixels of (x, y).
int32_t HitTestBorders(const ImageViewRecord& view, int32_t x, int32_t y);

// Image column (horizontal) or row of client coordinate `p` for dragging border `index`: the left
// and top lines sit one pixel before their first pixel, which the rule undoes. Not clamped.
int32_t BorderDragPixel(const ImageViewRecord& view, int32_t index, int32_t p);
// Image point of a client point for the rubber band; not clamped.
int32_t SelectPixelX(const ImageViewRecord& view, int32_t x);
int32_t SelectPixelY(const ImageViewRecord& view, int32_t y);

// The line moves one pointer position asks for during a border drag, in the order they must be
// made (each move sees the crop left by the one before), and the drag state afterwards.
enum { MaxBorderMoves = 8 };
struct BorderMoves {
    int32_t count;
    int32_t index[MaxBorderMoves];
    int32_t value[MaxBorderMoves];
    int32_t dragState;
};
// view.dragState is the mask of the dragged borders; (x, y) the pointer in client pixels; the
// picture is width x height. The view record is not changed.
BorderMoves PlanBorderDrag(const ImageViewRecord& view, int32_t x, int32_t y, int32_t width, int32_t height);

// Client position of an image point for the rubber band.
int32_t SelectClientX(const ImageViewRecord& view, int32_t imageColumn);
int32_t SelectClientY(const ImageViewRecord& view, int32_t imageRow);
// The rectangle between two points with left <= right and top <= bottom.
ViewRect NormaliseRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The scroll origin that the pointer asks for on one axis during a drag: past the start of the
// area by d pixels scrolls d image pixels back, past `area` likewise on.
int32_t AutoScrollTarget(int32_t origin, int32_t p, int32_t area);

// One step of a right-button pan on one axis: whole image pixels moved (dx), where the anchor
// goes and which origin to ask for.
struct PanStep {
    int32_t pixels;      // 0: nothing to do
    int32_t anchor;
    int32_t wantedOrigin;
};
PanStep PanAxis(int32_t anchor, int32_t p, double zoom, int32_t origin);

// Numbers of the system cursors the view shows for a hit mask while idle.
enum { CursorSizeWE = 32644, CursorSizeNS = 32645, CursorSizeNWSE = 32642, CursorSizeNESW = 32643,
       CursorCross = 32515 };
int32_t CursorForHitMask(int32_t mask);

#endif
