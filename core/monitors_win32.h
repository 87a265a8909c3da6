// The system's monitors and their scales, read through Win32; the DPI functions that newer Windows
// versions have are looked up at run time, so the program still starts on older ones.
#ifndef PICTROVE_MONITORS_WIN32_H
#define PICTROVE_MONITORS_WIN32_H

#include <windows.h>

#include "core/monitor_layout.h"

// Asks for per-monitor awareness (v2, else v1) where the manifest did not already give it and the
// system offers it, else for system-wide awareness. Call once, before the first window.
void BecomeDpiAware();

// A monitor's pixels per inch: its own scale where the system has per-monitor scales, else the
// screen's LOGPIXELSY.
int MonitorDpi(HMONITOR monitor);
// The scale of the window's monitor (GetDpiForWindow where it exists).
int WindowDpi(HWND window);

// Every monitor: its rectangle, work area, scale, reported size and whether it is the primary.
// False (and an empty layout) when the system lists none.
bool ReadMonitorLayout(MonitorLayout* layout);

// The index in layout of a monitor handle's monitor, by its rectangle; -1 when none.
int MonitorIndexOf(const MonitorLayout& layout, HMONITOR monitor);

#endif
