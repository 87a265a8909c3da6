// The overlay's box on the virtual screen and the conversions between its coordinates and the screen's.
#include "capture/virtual_screen.h"

// Picks the box first, from the monitor layout; the other functions then subtract its left and top
// to reach overlay coordinates, or add them to get back. They take the box as a parameter and
// never read OverlayBox, so a caller must pass the one its coordinates belong to.
ScreenBox OverlayBox = {0, 0, 0, 0};
MonitorLayout OverlayMonitors = {};

ScreenBox OverlayBoxOf(const MonitorLayout& layout, const ScreenBox& fallback)
{
    return layout.count > 0 ? VirtualScreenOf(layout) : fallback;
}

ScreenBox CaptureOverlayBox(const MonitorLayout& layout, const ScreenBox& fallback, CaptureMode mode,
                            bool allMonitors, int32_t x, int32_t y)
{
    // -1 stands for no single monitor and leads to OverlayBoxOf, which handles an empty layout.
    const int monitor = mode == CaptureMode::Screen && !allMonitors ? MonitorAtPoint(layout, x, y) : -1;
    return monitor >= 0 ? layout.monitors[monitor].area : OverlayBoxOf(layout, fallback);
}

CaptureRect ScreenModeSelection(const MonitorLayout& layout, const ScreenBox& overlay, int32_t x, int32_t y,
                                bool allMonitors)
{
    const int monitor = allMonitors ? -1 : MonitorAtPoint(layout, x, y);
    const ScreenBox area = monitor >= 0 ? layout.monitors[monitor].area : overlay;
    // Box edges are exclusive, hence the - 1: a monitor spanning 0 to 1920 under an overlay
    // starting at -1280 gives 1280 to 3199.
    return {area.left - overlay.left, area.top - overlay.top, area.right - 1 - overlay.left,
            area.bottom - 1 - overlay.top};
}

CaptureRect ScreenToOverlay(CaptureRect rect, const ScreenBox& overlay)
{
    // No - 1 here: right and bottom stay exclusive or inclusive, as they came.
    return {rect.left - overlay.left, rect.top - overlay.top, rect.right - overlay.left, rect.bottom - overlay.top};
}

ScreenBox OverlayAreaOnScreen(const CaptureBar& area, const ScreenBox& overlay)
{
    return {overlay.left + area.x, overlay.top + area.y, overlay.left + area.x + area.width,
            overlay.top + area.y + area.height};
}

int GrabMonitor(const MonitorLayout& layout, const ScreenBox& overlay, const CaptureBar& area)
{
    return MonitorHoldingMost(layout, OverlayAreaOnScreen(area, overlay));
}
