// Arithmetic of the mouse on the image view: hit test, pointer to image pixel, line drags, rubber band, auto-scroll, pan.
#include "adjust/drag_math.h"

namespace {

// Turns pointer positions into border hits, crop moves, scroll origins and cursor numbers, without
// changing the view record or calling a window. During a border drag, PlanBorderDrag reads the
// border mask in dragState, converts the pointer with BorderDragPixel and hands the marked borders
// to DragOne, which lists its moves through AddMove. The caller has to apply the listed moves and
// the returned drag state itself.
bool Near(int32_t line, int32_t p)
{
    return line >= p - 3 && line <= p + 3;
}

void AddMove(BorderMoves* moves, int32_t* crop, int32_t index, int32_t value)
{
    if (crop[index] == value)
        return;
    // PlanBorderDrag makes at most four DragOne calls of up to two moves each, so the eight slots
    // are enough.
    if (moves->count < MaxBorderMoves) {
        moves->index[moves->count] = index;
        moves->value[moves->count] = value;
        ++moves->count;
    }
    crop[index] = value;
}

// One border of the drag: `index` moves to n; when n passes `opposite`, the border takes the
// opposite one's place, the opposite follows the pointer and the drag continues with its bit.
// `towardHigher` is true for the left and top borders, whose opposite lies at higher values.
void DragOne(BorderMoves* moves, int32_t* crop, int32_t index, int32_t opposite, int32_t bit, int32_t oppositeBit,
             int32_t n, bool towardHigher)
{
    // When n equals the opposite border, neither test holds and the border stays where it is, so a
    // drag does not shrink the crop to nothing.
    bool crosses = towardHigher ? n > crop[opposite] : n < crop[opposite];
    bool shifts = towardHigher ? n < crop[opposite] : n > crop[opposite];
    if (crosses) {
        // With left at 10, right at 20 and n at 25, left moves to 20, right moves to 25, and the
        // drag goes on with the right border's bit. The opposite's old position must be used
        // before the second move overwrites it.
        AddMove(moves, crop, index, crop[opposite]);
        AddMove(moves, crop, opposite, n);
        moves->dragState = (moves->dragState & ~bit) | oppositeBit;
    } else if (shifts) {
        AddMove(moves, crop, index, n);
    }
}

}  // namespace

int32_t HitTestBorders(const ImageViewRecord& view, int32_t x, int32_t y)
{
    int32_t lines[BorderCount];
    LinePositions(view, lines);
    // Near a corner two bits are set together, and a very small crop can set opposite borders as
    // well.
    int32_t mask = 0;
    if (Near(lines[IndexLeft], x))
        mask |= BorderLeft;
    if (Near(lines[IndexTop], y))
        mask |= BorderTop;
    if (Near(lines[IndexRight], x))
        mask |= BorderRight;
    if (Near(lines[IndexBottom], y))
        mask |= BorderBottom;
    return mask;
}

int32_t BorderDragPixel(const ImageViewRecord& view, int32_t index, int32_t p)
{
    switch (index) {
    case IndexLeft:
        // At zoom 4 with imageX 0 and scrollX 10, column 12 starts at client 8 and its left line
        // is at 7; p = 7 gives (7 + 1) / 4 + 0.5 = 2.5, cut to 2, plus 10 = 12.
        return Trunc((p - view.imageX + 1) / view.zoom + 0.5) + view.scrollX;
    case IndexTop:
        return Trunc((p - view.imageY + 1) / view.zoom + 0.5) + view.scrollY;
    case IndexRight:
        return SelectPixelX(view, p);
    default:
        return SelectPixelY(view, p);
    }
}

int32_t SelectPixelX(const ImageViewRecord& view, int32_t x)
{
    // Adding 0.5 picks the nearest column edge: at zoom 4, an offset of 5 from imageX gives 1 and
    // an offset of 6 gives 2.
    return Trunc((x - view.imageX) / view.zoom + 0.5) + view.scrollX;
}

int32_t SelectPixelY(const ImageViewRecord& view, int32_t y)
{
    return Trunc((y - view.imageY) / view.zoom + 0.5) + view.scrollY;
}

BorderMoves PlanBorderDrag(const ImageViewRecord& view, int32_t x, int32_t y, int32_t width, int32_t height)
{
    BorderMoves moves = {};
    moves.dragState = view.dragState;
    if (view.dragState <= 0)
        return moves;
    int32_t crop[BorderCount] = {view.crop[0], view.crop[1], view.crop[2], view.crop[3]};
    // Each border is re-checked against the state the previous one left, so a border that took
    // over its opposite's bit is not dragged twice.
    if (moves.dragState & BorderLeft)
        DragOne(&moves, crop, IndexLeft, IndexRight, BorderLeft, BorderRight,
                ClampInt(BorderDragPixel(view, IndexLeft, x), 0, width), true);
    if (moves.dragState & BorderTop)
        DragOne(&moves, crop, IndexTop, IndexBottom, BorderTop, BorderBottom,
                ClampInt(BorderDragPixel(view, IndexTop, y), 0, height), true);
    // A left border that has just crossed set this bit above, so the right border's own pixel rule
    // already applies to the same pointer position.
    if (moves.dragState & BorderRight)
        DragOne(&moves, crop, IndexRight, IndexLeft, BorderRight, BorderLeft,
                ClampInt(BorderDragPixel(view, IndexRight, x), 0, width), false);
    if (moves.dragState & BorderBottom)
        DragOne(&moves, crop, IndexBottom, IndexTop, BorderBottom, BorderTop,
                ClampInt(BorderDragPixel(view, IndexBottom, y), 0, height), false);
    return moves;
}

int32_t SelectClientX(const ImageViewRecord& view, int32_t imageColumn)
{
    return Trunc(view.imageX + (imageColumn - view.scrollX) * view.zoom);
}

int32_t SelectClientY(const ImageViewRecord& view, int32_t imageRow)
{
    return Trunc(view.imageY + (imageRow - view.scrollY) * view.zoom);
}

ViewRect NormaliseRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ViewRect rect;
    rect.left = x1 < x2 ? x1 : x2;
    rect.right = x1 < x2 ? x2 : x1;
    rect.top = y1 < y2 ? y1 : y2;
    rect.bottom = y1 < y2 ? y2 : y1;
    return rect;
}

int32_t AutoScrollTarget(int32_t origin, int32_t p, int32_t area)
{
    // With origin 40 and area 300, p = 310 asks for 50 and p = -5 asks for 35. The result is not
    // limited to the picture and can be negative.
    if (p < 0)
        return origin + p;
    if (p > area)
        return origin + (p - area);
    return origin;
}

PanStep PanAxis(int32_t anchor, int32_t p, double zoom, int32_t origin)
{
    PanStep step;
    step.pixels = Trunc((p - anchor) / zoom);
    // The anchor advances only by what the whole pixels account for. At zoom 4, a move from 100 to
    // 110 pans 2 pixels and puts the anchor at 108; the 2 client pixels left over count in the
    // next step, so slow drags are not lost.
    step.anchor = step.pixels != 0 ? anchor + Trunc(step.pixels * zoom) : anchor;
    // Moving the pointer right or down lowers the origin, which makes the picture follow the
    // pointer.
    step.wantedOrigin = origin - step.pixels;
    return step;
}

int32_t CursorForHitMask(int32_t mask)
{
    switch (mask) {
    case BorderLeft:
    case BorderRight:
        return CursorSizeWE;
    case BorderTop:
    case BorderBottom:
        return CursorSizeNS;
    case BorderLeft | BorderTop:
    case BorderRight | BorderBottom:
        return CursorSizeNWSE;
    case BorderTop | BorderRight:
    case BorderLeft | BorderBottom:
        return CursorSizeNESW;
    // Masks holding opposite borders, as a tiny crop can give, end up here along with an empty
    // mask.
    default:
        return CursorCross;
    }
}
