// The monitors of a run: the layout the harness was asked for, and what Windows reports.
#include "tests/wine/support/wine_support.h"

#include <cstdlib>
#include <cstring>

namespace wt {

namespace {
BOOL CALLBACK ListMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        Monitor seen = {info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0};
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(seen);
    }
    return TRUE;
}
}  // namespace

std::string MonitorLayout() {
    const char* layout = std::getenv("PICTROVE_MONITORS");
    return layout ? layout : "";
}

// The same heads as tools/wine/run-wine-test places: the primary first.
std::vector<RECT> LayoutMonitors() {
    const std::string layout = MonitorLayout();
    if (layout == "left") return {{0, 0, 1024, 768}, {-800, 84, 0, 684}};
    if (layout == "above") return {{0, 0, 1024, 768}, {-128, -720, 1152, 0}};
    return {};
}

std::vector<Monitor> Monitors() {
    std::vector<Monitor> list;
    EnumDisplayMonitors(nullptr, nullptr, ListMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

RECT VirtualScreen() {
    RECT screen;
    screen.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return screen;
}

}  // namespace wt
