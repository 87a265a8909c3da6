// Virtual-screen arithmetic: the monitors' union, the monitor of a point or an area, the black outside
// every monitor, and keeping windows on one monitor's work area.
#include "core/monitor_layout.h"

#include <algorithm>
#include <cstring>

bool operator==(const ScreenBox& a, const ScreenBox& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int64_t OverlapArea(const ScreenBox& a, const ScreenBox& b)
{
    const int64_t width = int64_t(std::min(a.right, b.right)) - std::max(a.left, b.left);
    const int64_t height = int64_t(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

bool AppendMonitor(MonitorLayout* layout, const MonitorInfo& monitor)
{
    if (layout->count < 0 || layout->count >= MaxMonitors || BoxWidth(monitor.area) <= 0 || BoxHeight(monitor.area) <= 0)
        return false;
    layout->monitors[layout->count++] = monitor;
    return true;
}

ScreenBox VirtualScreenOf(const MonitorLayout& layout)
{
    if (layout.count <= 0)
        return {0, 0, 0, 0};
    ScreenBox all = layout.monitors[0].area;
    for (int i = 1; i < layout.count; ++i) {
        const ScreenBox& area = layout.monitors[i].area;
        all.left = std::min(all.left, area.left);
        all.top = std::min(all.top, area.top);
        all.right = std::max(all.right, area.right);
        all.bottom = std::max(all.bottom, area.bottom);
    }
    return all;
}

int PrimaryMonitor(const MonitorLayout& layout)
{
    for (int i = 0; i < layout.count; ++i)
        if (layout.monitors[i].primary)
            return i;
    return layout.count > 0 ? 0 : -1;
}

// Squared distance from a point to the nearest pixel of a box (0 inside it); in double, as the
// square of a distance across the whole 32-bit plane does not fit 64 bits.
static double DistanceSquared(const ScreenBox& box, int64_t x, int64_t y)
{
    const int64_t dx = x < box.left ? box.left - x : x >= box.right ? x - (int64_t(box.right) - 1) : 0;
    const int64_t dy = y < box.top ? box.top - y : y >= box.bottom ? y - (int64_t(box.bottom) - 1) : 0;
    return double(dx) * double(dx) + double(dy) * double(dy);
}

static int NearestMonitor(const MonitorLayout& layout, int64_t x, int64_t y)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < layout.count; ++i) {
        const double distance = DistanceSquared(layout.monitors[i].area, x, y);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int MonitorAtPoint(const MonitorLayout& layout, int32_t x, int32_t y)
{
    return NearestMonitor(layout, x, y);
}

int MonitorHoldingMost(const MonitorLayout& layout, const ScreenBox& area)
{
    int best = -1;
    int64_t bestShare = 0;
    for (int i = 0; i < layout.count; ++i) {
        const int64_t share = OverlapArea(area, layout.monitors[i].area);
        if (share > bestShare) {
            best = i;
            bestShare = share;
        }
    }
    if (best >= 0)
        return best;
    return NearestMonitor(layout, (int64_t(area.left) + area.right) / 2, (int64_t(area.top) + area.bottom) / 2);
}

int64_t BlackenOutsideMonitors(const MonitorLayout& layout, const ScreenBox& box, unsigned char* pixels, size_t stride)
{
    const int32_t width = BoxWidth(box), height = BoxHeight(box);
    if (width <= 0 || height <= 0)
        return 0;
    // The usual case, a box on one monitor, costs one look at each monitor.
    for (int i = 0; i < layout.count; ++i)
        if (OverlapArea(box, layout.monitors[i].area) == int64_t(width) * height)
            return 0;
    int64_t blackened = 0;
    for (int32_t row = 0; row < height; ++row) {
        const int32_t y = box.top + row;
        // The monitors' spans on this row, clipped to the box and sorted by their left edge.
        int32_t lefts[MaxMonitors], rights[MaxMonitors];
        int spans = 0;
        for (int i = 0; i < layout.count; ++i) {
            const ScreenBox& area = layout.monitors[i].area;
            if (y < area.top || y >= area.bottom)
                continue;
            const int32_t left = std::max(area.left, box.left), right = std::min(area.right, box.right);
            if (left >= right)
                continue;
            int at = spans++;
            for (; at > 0 && lefts[at - 1] > left; --at) {
                lefts[at] = lefts[at - 1];
                rights[at] = rights[at - 1];
            }
            lefts[at] = left;
            rights[at] = right;
        }
        unsigned char* line = pixels + size_t(height - 1 - row) * stride;
        int32_t covered = box.left;   // every pixel left of this one lies on a monitor
        for (int s = 0; s <= spans; ++s) {
            const int32_t gapEnd = s < spans ? lefts[s] : box.right;
            if (gapEnd > covered) {
                std::memset(line + size_t(covered - box.left) * 4, 0, size_t(gapEnd - covered) * 4);
                blackened += gapEnd - covered;
            }
            if (s < spans)
                covered = std::max(covered, rights[s]);
        }
    }
    return blackened;
}

// The start of a window of `size` on the span [low, high): inside it when it fits, at low otherwise.
static int32_t StartInside(int32_t start, int32_t size, int32_t low, int32_t high)
{
    if (int64_t(start) + size > high)
        start = int32_t(int64_t(high) - size);
    return std::max(start, low);
}

ScreenBox MoveInside(const ScreenBox& window, const ScreenBox& work)
{
    const int32_t width = BoxWidth(window), height = BoxHeight(window);
    const int32_t left = StartInside(window.left, width, work.left, work.right);
    const int32_t top = StartInside(window.top, height, work.top, work.bottom);
    return {left, top, left + width, top + height};
}

ScreenBox CentreIn(int32_t width, int32_t height, const ScreenBox& work)
{
    const int32_t left = int32_t(work.left + (int64_t(BoxWidth(work)) - width) / 2);
    const int32_t top = int32_t(work.top + (int64_t(BoxHeight(work)) - height) / 2);
    return MoveInside({left, top, left + width, top + height}, work);
}

ScreenBox PlaceOnMonitor(const ScreenBox& window, const MonitorLayout& layout, int target)
{
    if (target < 0 || target >= layout.count)
        return window;
    const MonitorInfo& monitor = layout.monitors[target];
    if (MonitorHoldingMost(layout, window) == target && OverlapArea(window, monitor.area) > 0)
        return MoveInside(window, monitor.work);
    return CentreIn(BoxWidth(window), BoxHeight(window), monitor.work);
}
