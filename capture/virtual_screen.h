// The overlay over the virtual screen: which part of the desktop it covers, and how its client
// coordinates (the frozen image's) and screen coordinates meet. No platform calls.
#ifndef PICTROVE_VIRTUAL_SCREEN_H
#define PICTROVE_VIRTUAL_SCREEN_H

#include "capture/selection.h"
#include "core/monitor_layout.h"

// What the open overlay covers, in screen coordinates, and the monitors it was opened over. The
// overlay's client coordinates, and so DragRect, Selection and HighlightRect, are screen
// coordinates less OverlayBox's left and top.
extern ScreenBox OverlayBox;
extern MonitorLayout OverlayMonitors;

inline int32_t OverlayWidth() { return BoxWidth(OverlayBox); }
inline int32_t OverlayHeight() { return BoxHeight(OverlayBox); }

// The box an overlay covers: every monitor, or `fallback` (the primary screen) when no monitor is
// listed.
ScreenBox OverlayBoxOf(const MonitorLayout& layout, const ScreenBox& fallback);

// The box a capture's overlay covers and its screen copy holds: the whole virtual screen
// (OverlayBoxOf), except in Screen mode without allMonitors, where nothing is selected on the
// overlay: then only the monitor under the pointer (x, y), whose copy becomes the capture itself
// without a second copy of its pixels.
ScreenBox CaptureOverlayBox(const MonitorLayout& layout, const ScreenBox& fallback, CaptureMode mode,
                            bool allMonitors, int32_t x, int32_t y);

// Screen mode's Selection in the overlay's coordinates, right and bottom inclusive: the monitor
// under the pointer (x, y in screen coordinates), or the whole overlay with allMonitors (or when no
// monitor is listed).
CaptureRect ScreenModeSelection(const MonitorLayout& layout, const ScreenBox& overlay, int32_t x, int32_t y,
                                bool allMonitors);

// A rectangle in screen coordinates (a window's) in the overlay's coordinates.
CaptureRect ScreenToOverlay(CaptureRect rect, const ScreenBox& overlay);

// The grabbed area (overlay coordinates) back on the screen.
ScreenBox OverlayAreaOnScreen(const CaptureBar& area, const ScreenBox& overlay);

// The monitor that the capture of `area` counts as taken on: the one holding most of it.
int GrabMonitor(const MonitorLayout& layout, const ScreenBox& overlay, const CaptureBar& area);

#endif
