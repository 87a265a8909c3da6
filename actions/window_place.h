// Where the program's windows open on a desktop of several monitors: on the pointer's monitor, inside
// its work area.
#ifndef PICTROVE_WINDOW_PLACE_H
#define PICTROVE_WINDOW_PLACE_H

#include <windows.h>

#include "core/monitor_layout.h"

// Reads the monitors and gives the index of the one under the pointer (-1 when none is listed).
int PointerMonitor(MonitorLayout* layout);

// Moves a window that is about to show onto the pointer's monitor, inside its work area, unless
// most of it is there already. It keeps its size; on a monitor of another scale Windows then sends
// WM_DPICHANGED, and what that changes is kept inside the work area too.
void PlaceOnPointerMonitor(HWND window);

// From now until the next message box of this thread has come up, that box is placed on the
// pointer's monitor: one that no visible window owns would open on the primary.
void PlaceNextBoxOnPointerMonitor();
// Takes back a placement asked for that no box came to use.
void ForgetBoxPlacement();

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// WM_DPICHANGED of a dialog: where the dialog manager rescales the dialog itself (per-monitor v2)
// it is left to it and false is returned; otherwise the window takes the suggested rectangle and
// true is returned.
bool TakeSuggestedRectangle(HWND window, LPARAM suggested);

#endif
