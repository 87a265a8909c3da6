// Reading the monitors: EnumDisplayMonitors, each one's work area, scale and reported size.
#include "core/monitors_win32.h"

namespace {

// Looks up a function by name at run time and returns it as the caller's pointer type, or null
// when the library or the entry is missing, so each caller has to test the result before calling
// it.
template <typename Proc>
Proc SystemEntry(const char* library, const char* name)
{
    HMODULE module = GetModuleHandleA(library);
    // A library already in the process is used as it is. One loaded here is not released again,
    // which keeps the returned pointer valid for the callers' static variables.
    if (module == 0)
        module = LoadLibraryA(library);
    return module != 0 ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name))) : 0;
}

// Windows 10 1703 and later.
typedef BOOL(WINAPI* SetContextProc)(HANDLE context);
typedef BOOL(WINAPI* ValidContextProc)(HANDLE context);
// Windows 10 1607 and later.
typedef UINT(WINAPI* DpiForWindowProc)(HWND window);
// Windows 8.1 and later (shcore).
typedef LONG(WINAPI* SetAwarenessProc)(int awareness);
typedef LONG(WINAPI* DpiForMonitorProc)(HMONITOR monitor, int kind, UINT* dpiX, UINT* dpiY);
// Vista and later: SetProcessDPIAware and IsProcessDPIAware.
typedef BOOL(WINAPI* SetAwareProc)();

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE, PROCESS_PER_MONITOR_DPI_AWARE,
// MDT_EFFECTIVE_DPI: MinGW's headers may lack them.
const HANDLE PerMonitorV2Context = reinterpret_cast<HANDLE>(LONG_PTR(-4));
const HANDLE PerMonitorContext = reinterpret_cast<HANDLE>(LONG_PTR(-3));
const int ProcessPerMonitorAware = 2;
const int EffectiveDpi = 0;

// The screen-wide fallback for MonitorDpi; a reading of 0 or less becomes 96, so callers can
// divide by the result.
int ScreenLogPixelsY()
{
    HDC screen = GetDC(0);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return dpi > 0 ? dpi : 96;
}

// The visible size Windows reports for a monitor's display, in millimetres; 0 where it has none.
void ReportedSize(const char* device, int32_t* widthMm, int32_t* heightMm)
{
    *widthMm = *heightMm = 0;
    HDC display = CreateDCA("DISPLAY", device, 0, 0);
    if (display == 0)
        return;
    *widthMm = GetDeviceCaps(display, HORZSIZE);
    *heightMm = GetDeviceCaps(display, VERTSIZE);
    // A context made by CreateDC is ended with DeleteDC; ReleaseDC belongs to GetDC, as in
    // ScreenLogPixelsY.
    DeleteDC(display);
}

// Called by EnumDisplayMonitors once for each monitor, with the layout to fill in context. It
// returns TRUE even for a monitor that cannot be read, because FALSE would end the enumeration and
// lose the ones after it.
BOOL CALLBACK AddEachMonitor(HMONITOR handle, HDC, LPRECT, LPARAM context)
{
    MonitorLayout* layout = reinterpret_cast<MonitorLayout*>(context);
    MONITORINFOEXA info = {};
    // The size tells GetMonitorInfoA that this is the extended structure, whose szDevice
    // ReportedSize needs.
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(handle, &info))
        return TRUE;
    MonitorInfo monitor = {};
    monitor.area = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    monitor.work = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    monitor.dpi = MonitorDpi(handle);
    monitor.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    ReportedSize(info.szDevice, &monitor.widthMm, &monitor.heightMm);
    AppendMonitor(layout, monitor);
    return TRUE;
}

}  // namespace

// Tries the newest interface first and stops at the first that succeeds. Until the process is
// aware, Windows may give it scaled coordinates and DPI values, so this comes before the monitors
// are read.
void BecomeDpiAware()
{
    // The manifest normally has; its awareness stays (a later call cannot change it anyway).
    static const auto isAware = SystemEntry<SetAwareProc>("user32.dll", "IsProcessDPIAware");
    if (isAware != 0 && isAware())
        return;
    static const auto valid = SystemEntry<ValidContextProc>("user32.dll", "IsValidDpiAwarenessContext");
    static const auto setContext = SystemEntry<SetContextProc>("user32.dll", "SetProcessDpiAwarenessContext");
    if (setContext != 0 && valid != 0) {
        if (valid(PerMonitorV2Context) && setContext(PerMonitorV2Context))
            return;
        if (valid(PerMonitorContext) && setContext(PerMonitorContext))
            return;
    }
    static const auto setAwareness = SystemEntry<SetAwarenessProc>("shcore.dll", "SetProcessDpiAwareness");
    // The shcore functions return an HRESULT, where 0 is success, unlike the BOOL functions around
    // them.
    if (setAwareness != 0 && setAwareness(ProcessPerMonitorAware) == 0)
        return;
    static const auto setAware = SystemEntry<SetAwareProc>("user32.dll", "SetProcessDPIAware");
    if (setAware != 0)
        setAware();
}

int MonitorDpi(HMONITOR monitor)
{
    static const auto dpiForMonitor = SystemEntry<DpiForMonitorProc>("shcore.dll", "GetDpiForMonitor");
    UINT dpiX = 0, dpiY = 0;
    // Any failure, a null handle included, falls through to the screen's value. At 150 % scaling
    // dpiY is 144.
    if (dpiForMonitor != 0 && monitor != 0 && dpiForMonitor(monitor, EffectiveDpi, &dpiX, &dpiY) == 0 && dpiY > 0)
        return int(dpiY);
    return ScreenLogPixelsY();
}

int WindowDpi(HWND window)
{
    static const auto dpiForWindow = SystemEntry<DpiForWindowProc>("user32.dll", "GetDpiForWindow");
    if (dpiForWindow != 0 && window != 0) {
        UINT dpi = dpiForWindow(window);
        if (dpi > 0)
            return int(dpi);
    }
    return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

bool ReadMonitorLayout(MonitorLayout* layout)
{
    *layout = MonitorLayout{};
    // The enumeration finishes before the call returns, so the callback can safely write through
    // the caller's pointer.
    EnumDisplayMonitors(0, 0, AddEachMonitor, reinterpret_cast<LPARAM>(layout));
    return layout->count > 0;
}

int MonitorIndexOf(const MonitorLayout& layout, HMONITOR monitor)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (monitor == 0 || !GetMonitorInfoA(monitor, &info))
        return -1;
    // The layout keeps no handles, so the rectangle identifies the monitor. If the display
    // arrangement has changed since the layout was read, the rectangle may match nothing and the
    // result is -1.
    const ScreenBox area = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    for (int i = 0; i < layout.count; ++i)
        if (layout.monitors[i].area == area)
            return i;
    return -1;
}
