// Arithmetic of the adjust dialog's image view: zoom steps, line positions, painting extent, scrolling and centring.
#include "adjust/view_math.h"

#include <cstdint>

// These functions turn a zoom factor, a scroll origin and a client size into pixel positions, and
// hold no state of their own. SetViewClientSize must run before the painting, scrolling and
// centring arithmetic, which work from the area it derives. LinePosition needs imageX and imageY
// as painting last stored them. Divisions by zoom rely on it being above zero, as each table entry
// is.
const double ZoomSteps[ZoomStepCount] = {0.25, 0.5, 1, 2, 4, 8, 16};

int32_t ClampInt(int32_t value, int32_t low, int32_t high)
{
    // Crossed bounds give low: ClampInt(5, 0, -99) is 0, which is how a negative ScrollLimit
    // becomes origin 0.
    if (value < low || high < low)
        return low;
    if (value > high)
        return high;
    return value;
}

int32_t Trunc(double value)
{
    // Written as a negation so that NaN, which fails every comparison, lands here and not in the
    // cast.
    if (!(value > -2147483648.0))
        return INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

int32_t AreaFromClient(int32_t clientSize)
{
    return clientSize < 4 ? 0 : clientSize - 4;
}

void SetViewClientSize(ImageViewRecord* view, int32_t clientWidth, int32_t clientHeight)
{
    view->clientWidth = clientWidth;
    view->clientHeight = clientHeight;
    view->areaWidth = AreaFromClient(clientWidth);
    view->areaHeight = AreaFromClient(clientHeight);
}

int32_t LinePosition(const ImageViewRecord& view, int32_t index, int32_t value)
{
    switch (index) {
    case IndexLeft:
        // Left and top lines sit one client pixel before the crop. With imageX 2, scrollX 10 and
        // zoom 2, value 15 gives 11 for left and 12 for right.
        return Trunc(view.imageX + (value - view.scrollX) * view.zoom - 1);
    case IndexTop:
        return Trunc(view.imageY + (value - view.scrollY) * view.zoom - 1);
    case IndexRight:
        return Trunc(view.imageX + (value - view.scrollX) * view.zoom);
    default:
        return Trunc(view.imageY + (value - view.scrollY) * view.zoom);
    }
}

void LinePositions(const ImageViewRecord& view, int32_t out[BorderCount])
{
    for (int32_t index = 0; index < BorderCount; ++index)
        out[index] = LinePosition(view, index, view.crop[index]);
}

PaintLayout ComputePaintLayout(const ImageViewRecord& view, int32_t width, int32_t height)
{
    PaintLayout layout;
    // The extra 1 covers a column cut by the edge: area 101 at zoom 2 shows 50.5 columns, so 51
    // are drawn.
    layout.cols = Trunc(view.areaWidth / view.zoom + 1);
    layout.rows = Trunc(view.areaHeight / view.zoom + 1);
    if (view.scrollX + layout.cols > width)
        layout.cols = width - view.scrollX;
    if (view.scrollY + layout.rows > height)
        layout.rows = height - view.scrollY;
    // An origin past the picture (only possible from a caller that skipped the clamp) draws nothing
    // rather than a negative extent.
    if (layout.cols < 0)
        layout.cols = 0;
    if (layout.rows < 0)
        layout.rows = 0;
    layout.drawWidth = Trunc(layout.cols * view.zoom);
    layout.drawHeight = Trunc(layout.rows * view.zoom);
    // A picture that fills the area starts at the 2-pixel margin; a smaller one is centred, so 60
    // drawn pixels in an area of 100 start at 20.
    layout.imageX = width * view.zoom >= view.areaWidth ? 2 : Trunc((view.areaWidth - layout.drawWidth) * 0.5);
    layout.imageY = height * view.zoom >= view.areaHeight ? 2 : Trunc((view.areaHeight - layout.drawHeight) * 0.5);
    layout.sourceX = view.scrollX;
    // Rows count from the bottom here: height 100, scrollY 10 and 30 rows give 60.
    layout.sourceY = height - layout.rows - view.scrollY;
    return layout;
}

int32_t ScrollPage(int32_t area, double zoom)
{
    return Trunc(area / zoom + 1);
}

int32_t ScrollLimit(int32_t size, int32_t area, double zoom)
{
    int32_t limit = Trunc(size - area / zoom + 1);
    // With an area of at most one zoomed pixel the plain bound lets the origin reach the end of
    // the picture, where nothing would be drawn.
    return limit > size - 1 ? size - 1 : limit;
}

int32_t ScrollRequest(int32_t origin, int32_t code, int16_t thumb, int32_t area, int32_t size, double zoom)
{
    // Codes without a case keep the origin, though it is still clamped below.
    int32_t wanted = origin;
    switch (code) {
    case ScrollLineBack:
        wanted = origin - 1;
        break;
    case ScrollLineOn:
        wanted = origin + 1;
        break;
    case ScrollPageBack:
        wanted = origin - Trunc(area / zoom);
        break;
    case ScrollPageOn:
        wanted = origin + Trunc(area / zoom);
        break;
    case ScrollThumbTrack:
        wanted = thumb;
        break;
    }
    return ClampInt(wanted, 0, ScrollLimit(size, area, zoom));
}

int32_t FitZoomStep(int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight)
{
    int32_t i = 0;
    // The factors rise, so the loop stops at the first that fails. For 300 x 200 in 640 x 480 that
    // is index 4 (factor 4), and 3 is returned.
    while (i < ZoomStepCount && width * ZoomSteps[i] <= areaWidth && height * ZoomSteps[i] <= areaHeight)
        ++i;
    return i > 0 ? i - 1 : 0;
}

int32_t ZoomStepIndex(double zoom)
{
    for (int32_t i = 0; i < ZoomStepCount; ++i)
        if (ZoomSteps[i] == zoom)
            return i;
    return ZoomStepCount;
}

int32_t WheelZoomStep(double zoom, int32_t delta)
{
    int32_t i = ZoomStepIndex(zoom);
    i = delta < 0 ? i + 1 : i - 1;
    return ClampInt(i, 0, ZoomStepCount - 1);
}

int32_t WheelNotches(int32_t* remainder, int32_t delta)
{
    const int32_t notch = 120;
    // A delta is a 16-bit value; the sum stays far inside 32 bits.
    int32_t sum = *remainder + ClampInt(delta, -32768, 32767);
    // For example, -150 gives -1 and leaves -30; a further -90 then completes the next notch.
    int32_t notches = sum / notch;   // truncation toward zero keeps the sign of what is left
    *remainder = sum - notches * notch;
    return notches;
}

void CentreOnCrop(ImageViewRecord* view, int32_t width, int32_t height)
{
    const int32_t* crop = view->crop;
    // Crop middle less half the visible columns: crop 100..300, area 400 and zoom 4 give 200 - 50
    // = 150.
    int32_t x = (crop[IndexRight] - crop[IndexLeft]) / 2 + crop[IndexLeft] - Trunc(view->areaWidth / view->zoom * 0.5);
    int32_t y = (crop[IndexBottom] - crop[IndexTop]) / 2 + crop[IndexTop] - Trunc(view->areaHeight / view->zoom * 0.5);
    view->scrollX = ClampInt(x, 0, ScrollLimit(width, view->areaWidth, view->zoom));
    view->scrollY = ClampInt(y, 0, ScrollLimit(height, view->areaHeight, view->zoom));
}
