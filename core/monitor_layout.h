// The desktop's monitors and the arithmetic of the virtual screen that spans them; no platform calls.
#ifndef PICTROVE_MONITOR_LAYOUT_H
#define PICTROVE_MONITOR_LAYOUT_H

#include <cstddef>
#include <cstdint>

// Left, top, right, bottom in screen pixels, right and bottom exclusive. Monitors left of or above
// the primary have negative coordinates.
struct ScreenBox {
    int32_t left, top, right, bottom;
};

bool operator==(const ScreenBox& a, const ScreenBox& b);
inline bool operator!=(const ScreenBox& a, const ScreenBox& b) { return !(a == b); }

inline int32_t BoxWidth(const ScreenBox& box) { return box.right - box.left; }
inline int32_t BoxHeight(const ScreenBox& box) { return box.bottom - box.top; }

// Pixels both boxes hold; 0 when they do not meet.
int64_t OverlapArea(const ScreenBox& a, const ScreenBox& b);

enum { MaxMonitors = 16 };

struct MonitorInfo {
    ScreenBox area;              // its pixels on the virtual screen
    ScreenBox work;              // the part windows may cover: without the taskbar and docked bars
    int32_t dpi;                 // its pixels per inch as the system scales it; 96 is 100 %
    int32_t widthMm, heightMm;   // its visible size as Windows reports it; 0 when it reports none
    bool primary;
};

// The monitors in the system's order; monitors past MaxMonitors are left out.
struct MonitorLayout {
    int32_t count;
    MonitorInfo monitors[MaxMonitors];
};

// Adds a monitor; false (and nothing added) when the layout is full or the monitor has no pixels.
bool AppendMonitor(MonitorLayout* layout, const MonitorInfo& monitor);

// The smallest box holding every monitor; (0, 0, 0, 0) for a layout without monitors.
ScreenBox VirtualScreenOf(const MonitorLayout& layout);

// The primary monitor's index; the first monitor when none says it is primary; -1 without monitors.
int PrimaryMonitor(const MonitorLayout& layout);

// The monitor holding the point, or else the one nearest to it (as the pointer is always on one);
// -1 without monitors.
int MonitorAtPoint(const MonitorLayout& layout, int32_t x, int32_t y);

// The monitor holding most of the area's pixels; of equal shares the first in order. An area on no
// monitor (in a gap between them) goes to the monitor nearest its centre. -1 without monitors.
int MonitorHoldingMost(const MonitorLayout& layout, const ScreenBox& area);

// Sets to black (all four bytes 0) every pixel of an image that lies outside every monitor: the
// platform returns anything there. The image shows `box` of the virtual screen as 32-bit pixels,
// bottom-up (its first row is the box's bottom row), `stride` bytes from row to row. Returns how
// many pixels were set.
int64_t BlackenOutsideMonitors(const MonitorLayout& layout, const ScreenBox& box, unsigned char* pixels,
                               size_t stride);

// A window box moved (not resized) so that it lies inside work; where it is wider or higher than
// work, its left or top edge is put on work's.
ScreenBox MoveInside(const ScreenBox& window, const ScreenBox& work);

// A window of width x height centred on work (truncating toward the top left), then kept inside it.
ScreenBox CentreIn(int32_t width, int32_t height, const ScreenBox& work);

// Where a window that is shown goes so that it opens on monitor `target`: where it is, when most of
// it already lies on that monitor, otherwise centred on the monitor's work area; either way moved
// inside that work area. The window keeps its size.
ScreenBox PlaceOnMonitor(const ScreenBox& window, const MonitorLayout& layout, int target);

#endif
