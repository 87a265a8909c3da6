// Texts and placement arithmetic of the adjust dialog: zoom percentage, crop size, centring, right-hand column.
#include "adjust/dialog_math.h"

#include "core/screen_scale.h"

#include <cstdio>

// Formats the dialog's zoom and crop texts and computes window and control positions from its
// arguments alone, without calling any window. At opening, the size from OpeningSize goes on to
// OpeningPlacement, which settles the two axes independently through PlaceOnAxis. The column and
// margin functions serve the later resizes.
void FormatZoomPercent(char* text, size_t size, double zoom)
{
    std::snprintf(text, size, "%.0f %%", zoom * 100);
}

void FormatCropSize(char* text, size_t size, const int32_t crop[4])
{
    std::snprintf(text, size, "%d x %d", static_cast<int>(crop[2] - crop[0]), static_cast<int>(crop[3] - crop[1]));
}

int32_t CentredOrigin(int32_t screen, int32_t size)
{
    return (screen - size) / 2;
}

void OpeningSize(int32_t* width, int32_t* height, int32_t defaultWidth, int32_t defaultHeight, int logPixels)
{
    // Both values must equal the default: when just one differs, neither is scaled.
    if (*width == defaultWidth && *height == defaultHeight) {
        *width = ScaleForScreen(*width, logPixels);
        *height = ScaleForScreen(*height, logPixels);
    }
}

namespace {

// One axis of OpeningPlacement. A work area of no extent (a broken report) limits nothing.
void PlaceOnAxis(int32_t stored, int32_t fallback, int32_t minimum, int32_t screenLow, int32_t screenHigh,
                 int32_t low, int32_t high, int32_t* origin, int32_t* size)
{
    int32_t length = stored > 0 ? stored : fallback;
    if (length < minimum)
        length = minimum;
    if (high > low && length > high - low)
        length = high - low;
    int32_t start = screenLow + CentredOrigin(screenHigh - screenLow, length);
    if (high > low) {
        if (start > high - length)
            start = high - length;
        if (start < low)
            start = low;
    }
    *origin = start;
    *size = length;
}

}  // namespace

DialogPlacement OpeningPlacement(int32_t storedWidth, int32_t storedHeight, int32_t fallbackWidth,
                                 int32_t fallbackHeight, int32_t minimumWidth, int32_t minimumHeight,
                                 const WorkArea& monitor, const WorkArea& work)
{
    DialogPlacement place;
    PlaceOnAxis(storedWidth, fallbackWidth, minimumWidth, monitor.left, monitor.right, work.left, work.right, &place.x,
                &place.width);
    PlaceOnAxis(storedHeight, fallbackHeight, minimumHeight, monitor.top, monitor.bottom, work.top, work.bottom, &place.y,
                &place.height);
    return place;
}

void AdjustMinimumSize(const AdjustLayout& layout, int32_t minimumView, int32_t* width, int32_t* height)
{
    int32_t clientWidth = layout.viewMarginX + minimumView;
    if (clientWidth < layout.frameMarginX)
        clientWidth = layout.frameMarginX;
    int32_t clientHeight = layout.viewMarginY + minimumView;
    if (clientHeight < layout.columnBottom)
        clientHeight = layout.columnBottom;
    *width = clientWidth + layout.chromeX;
    *height = clientHeight + layout.chromeY;
}

int32_t RightColumnX(int32_t clientWidth, int32_t offset)
{
    return clientWidth - offset;
}

int32_t MarginSize(int32_t clientSize, int32_t margin)
{
    return clientSize > margin ? clientSize - margin : 0;
}
