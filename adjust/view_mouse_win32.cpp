// The image view's mouse: dragging crop lines over saved strips, the rubber band, panning and scrolling while dragging.
#include "adjust/image_view.h"

#include <commctrl.h>

#include "adjust/adjust_capture.h"
#include "adjust/drag_math.h"
#include "core/capture_buffer.h"
#include "res/resource.h"

namespace {

// Mouse messages drive one state, ImageView.dragState: a press sets it to a border mask, Selecting
// or Panning and captures the mouse, moves act on it, and a release or cancel returns it to Idle.
// Border lines are moved by restoring and saving pixel strips, while the selection band is drawn
// by inversion, so it must be erased at exactly the corner where it was last drawn. Once a repaint
// has wiped the view, the band may only be drawn, not erased.
enum BandMode { BandBegin, BandUpdate, BandRedraw, BandErase, BandFinish };

bool Dragging()
{
    // Panning is left out, so it neither scrolls at the view's edges nor reacts to the timer.
    return ImageView.dragState > 0 || ImageView.dragState == Selecting;
}

POINT PointerInView(HWND view)
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(view, &p);
    return p;
}

POINT MessagePoint(LPARAM point)
{
    // The casts keep the sign: with the mouse captured, a point left of or above the view is
    // negative, and -5 would otherwise read as 65531.
    POINT p = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    return p;
}

// A strip pixel put back onto the view; none where the point lies outside the strip.
void RestorePixel(HDC dc, int32_t x, int32_t y, HDC strip, int32_t stripX, int32_t stripY)
{
    COLORREF colour = GetPixel(strip, stripX, stripY);
    if (colour != CLR_INVALID)
        SetPixel(dc, x, y, colour);
}

// One border to a new value, without a repaint: the old line is wiped with its strip, the new
// place's crossing pixels are cleaned from the other strips, the new place is saved, and the four
// lines are drawn again.
void MoveBorder(HWND view, int32_t index, int32_t value)
{
    if (ImageView.crop[index] == value)
        return;
    int32_t lines[BorderCount];
    // Taken before crop changes, because the old position is needed to wipe the line.
    LinePositions(ImageView, lines);
    int32_t old = lines[index];
    ImageView.crop[index] = value;
    int32_t moved = LinePosition(ImageView, index, value);
    lines[index] = moved;

    HDC dc = GetDC(view);
    HDC* strip = ImageViewDrawing.strip;
    int32_t width = ImageView.clientWidth, height = ImageView.clientHeight;
    if (index == IndexLeft || index == IndexRight) {
        BitBlt(dc, old, 0, 1, height, strip[index], 0, 0, SRCCOPY);
        // Where the two crossing lines pass through the new column, the view shows their dots.
        // Their strips supply the picture's pixels instead.
        RestorePixel(dc, moved, lines[IndexTop], strip[IndexTop], moved, 0);
        RestorePixel(dc, moved, lines[IndexBottom], strip[IndexBottom], moved, 0);
        // Save after the crossings are cleaned and before the lines are drawn; otherwise dots
        // would enter the strip and be left behind by the next move.
        BitBlt(strip[index], 0, 0, 1, height, dc, moved, 0, SRCCOPY);
    } else {
        BitBlt(dc, 0, old, width, 1, strip[index], 0, 0, SRCCOPY);
        RestorePixel(dc, lines[IndexLeft], moved, strip[IndexLeft], 0, moved);
        RestorePixel(dc, lines[IndexRight], moved, strip[IndexRight], 0, moved);
        BitBlt(strip[index], 0, 0, width, 1, dc, 0, moved, SRCCOPY);
    }
    // All four are drawn, since wiping the old line also removed the dots where others crossed it.
    DrawViewLines(dc, lines);
    ReleaseDC(view, dc);
    WriteViewDimensions(view);
}

// DrawFocusRect inverts, so the same band drawn twice leaves the picture as it was.
void DrawBand(HWND view, int32_t x, int32_t y)
{
    // The anchor is kept in image pixels and converted at each draw, so it stays on its picture
    // point when the view scrolls.
    int32_t anchorX = SelectClientX(ImageView, ImageView.selectAnchorX);
    int32_t anchorY = SelectClientY(ImageView, ImageView.selectAnchorY);
    ImageView.selectRect = NormaliseRect(anchorX, anchorY, x, y);
    RECT band = {ImageView.selectRect.left, ImageView.selectRect.top, ImageView.selectRect.right,
                 ImageView.selectRect.bottom};
    HDC dc = GetDC(view);
    DrawFocusRect(dc, &band);
    ReleaseDC(view, dc);
}

void TrackSelection(HWND view, int32_t x, int32_t y, BandMode mode)
{
    // The upper bound is the full width, not width - 1, because the right and bottom edges are
    // exclusive.
    x = ClampInt(x, 0, ConvertedWidth());
    y = ClampInt(y, 0, ConvertedHeight());
    int32_t clientX = SelectClientX(ImageView, x);
    int32_t clientY = SelectClientY(ImageView, y);
    switch (mode) {
    case BandBegin:
        ImageView.selectAnchorX = x;
        ImageView.selectAnchorY = y;
        ImageView.selectCornerX = clientX;
        ImageView.selectCornerY = clientY;
        break;
    case BandUpdate:
        // The first call inverts the old band away, the second draws the new one.
        DrawBand(view, ImageView.selectCornerX, ImageView.selectCornerY);
        DrawBand(view, clientX, clientY);
        ImageView.selectCornerX = clientX;
        ImageView.selectCornerY = clientY;
        break;
    case BandRedraw:
        // The repaint already removed the old band; inverting it again would draw a stray one.
        DrawBand(view, clientX, clientY);
        ImageView.selectCornerX = clientX;
        ImageView.selectCornerY = clientY;
        break;
    case BandErase:
        DrawBand(view, ImageView.selectCornerX, ImageView.selectCornerY);
        break;
    case BandFinish:
        // From here selectRect holds image pixels, no longer client pixels, and ViewLeftUp copies
        // it into the crop.
        ImageView.selectRect = NormaliseRect(ImageView.selectAnchorX, ImageView.selectAnchorY, x, y);
        break;
    }
}

// Asks the view to scroll to an origin; true when the picture was repainted.
bool ScrollViewTo(HWND view, UINT message, int32_t origin)
{
    WPARAM request = MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(static_cast<int16_t>(origin)));
    return SendMessageA(view, message, request, 0) != 0;
}

}  // namespace

void ViewTimerTick(HWND view)
{
    if (Dragging())
        SendMessageA(view, WM_MOUSEMOVE, 0, 0);
}

void ViewMouseMove(HWND view)
{
    POINT p = PointerInView(view);
    BandMode mode = BandUpdate;
    if (Dragging()) {
        // Scrolling comes first so that the hit test and pixel conversions below use the new
        // origin.
        int32_t wantedX = AutoScrollTarget(ImageView.scrollX, p.x, ImageView.areaWidth);
        int32_t wantedY = AutoScrollTarget(ImageView.scrollY, p.y, ImageView.areaHeight);
        if (wantedX != ImageView.scrollX && ScrollViewTo(view, WM_HSCROLL, wantedX))
            mode = BandRedraw;
        if (wantedY != ImageView.scrollY && ScrollViewTo(view, WM_VSCROLL, wantedY))
            mode = BandRedraw;
    }
    if (ImageView.dragState == Selecting) {
        // The flag also catches repaints that did not come from the scrolling above. It is cleared
        // once this move has taken account of it.
        if (ImageView.repainted)
            mode = BandRedraw;
        ImageView.repainted = false;
        TrackSelection(view, SelectPixelX(ImageView, p.x), SelectPixelY(ImageView, p.y), mode);
        return;
    }
    ImageView.hitMask = HitTestBorders(ImageView, p.x, p.y);
    if (ImageView.dragState > 0) {
        BorderMoves moves = PlanBorderDrag(ImageView, p.x, p.y, ConvertedWidth(), ConvertedHeight());
        // Moves are applied in order, each seeing the crop left by the one before; the plan also
        // supplies the mask for the next mouse move.
        for (int32_t i = 0; i < moves.count; ++i)
            MoveBorder(view, moves.index[i], moves.value[i]);
        ImageView.dragState = moves.dragState;
    } else if (ImageView.dragState == Panning) {
        PanStep x = PanAxis(ImageView.panAnchorX, p.x, ImageView.zoom, ImageView.scrollX);
        // While the step is 0 the anchor stays put, so movements too small to count add up over
        // later moves.
        if (x.pixels != 0) {
            ImageView.panAnchorX = x.anchor;
            ScrollViewTo(view, WM_HSCROLL, x.wantedOrigin);
        }
        PanStep y = PanAxis(ImageView.panAnchorY, p.y, ImageView.zoom, ImageView.scrollY);
        if (y.pixels != 0) {
            ImageView.panAnchorY = y.anchor;
            ScrollViewTo(view, WM_VSCROLL, y.wantedOrigin);
        }
    } else if (ImageView.dragState == Idle) {
        int32_t mask = HasCapture() ? ImageView.hitMask : 0;
        SetCursor(LoadCursorA(NULL, MAKEINTRESOURCEA(CursorForHitMask(mask))));
    }
}

void ViewLeftDown(HWND view, LPARAM point)
{
    if (ImageView.dragState == Selecting) {
        // A selection left open by a click is closed where the pointer is now.
        POINT p = PointerInView(view);
        SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        return;
    }
    // Nothing to crop without a converted image.
    if (!HasCapture())
        return;
    POINT p = MessagePoint(point);
    ImageView.hitMask = HitTestBorders(ImageView, p.x, p.y);
    if (ImageView.hitMask != 0) {
        // The mask itself becomes the state: 3, left plus top, drags that corner.
        ImageView.dragState = ImageView.hitMask;
    } else {
        ImageView.dragState = Selecting;
        TrackSelection(view, SelectPixelX(ImageView, p.x), SelectPixelY(ImageView, p.y), BandBegin);
    }
    // Capture keeps moves and the button release coming when the pointer leaves the view.
    SetCapture(view);
}

void ViewLeftUp(HWND view, LPARAM point)
{
    // A border drag has already updated the crop on the way, so only the state is reset.
    if (ImageView.dragState != Selecting) {
        ImageView.dragState = Idle;
        ReleaseCapture();
        return;
    }
    POINT p = MessagePoint(point);
    // Clamped like the anchor, so the two compare equal when both lie beyond the same edge.
    int32_t x = ClampInt(SelectPixelX(ImageView, p.x), 0, ConvertedWidth());
    int32_t y = ClampInt(SelectPixelY(ImageView, p.y), 0, ConvertedHeight());
    // An empty rectangle is not taken: the band stays open until the next left press.
    if (x == ImageView.selectAnchorX || y == ImageView.selectAnchorY)
        return;
    TrackSelection(view, x, y, BandFinish);
    ImageView.crop[IndexLeft] = ImageView.selectRect.left;
    ImageView.crop[IndexTop] = ImageView.selectRect.top;
    ImageView.crop[IndexRight] = ImageView.selectRect.right;
    ImageView.crop[IndexBottom] = ImageView.selectRect.bottom;

    int32_t step = FitZoomStep(ImageView.crop[IndexRight] - ImageView.crop[IndexLeft],
                               ImageView.crop[IndexBottom] - ImageView.crop[IndexTop], ImageView.areaWidth,
                               ImageView.areaHeight);
    HWND dialog = GetParent(view);
    // Setting the slider's position does not notify the dialog, so the command is sent by hand.
    // The state is still Selecting while the dialog handles it.
    SendDlgItemMessageA(dialog, IDC_ZOOM, TBM_SETPOS, TRUE, step);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ZOOM, 0), 0);
    ImageView.dragState = Idle;
    ReleaseCapture();
}

void ViewRightDown(HWND view, LPARAM point)
{
    if (ImageView.dragState == Selecting) {
        // BandErase uses the stored corner and ignores the zeros; the crop stays as it was.
        TrackSelection(view, 0, 0, BandErase);
        ImageView.dragState = Idle;
        ReleaseCapture();
    } else if (ImageView.dragState == Idle) {
        POINT p = MessagePoint(point);
        ImageView.dragState = Panning;
        ImageView.panAnchorX = p.x;
        ImageView.panAnchorY = p.y;
        SetCapture(view);
    }
}

void ViewRightUp(HWND view)
{
    (void)view;
    // The release that follows a cancelled selection finds another state and changes nothing.
    if (ImageView.dragState == Panning) {
        ImageView.dragState = Idle;
        ReleaseCapture();
    }
}
