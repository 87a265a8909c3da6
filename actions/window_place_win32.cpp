// Opening windows on the pointer's monitor: the main window, the adjust dialog, ownerless message boxes.
#include "actions/window_place.h"

#include "core/monitors_win32.h"

int PointerMonitor(MonitorLayout* layout)
{
    if (!ReadMonitorLayout(layout))
        return -1;
    POINT pointer = {0, 0};
    if (!GetCursorPos(&pointer))
        return PrimaryMonitor(*layout);
    return MonitorAtPoint(*layout, pointer.x, pointer.y);
}

static ScreenBox WindowBox(HWND window)
{
    RECT bounds = {0, 0, 0, 0};
    GetWindowRect(window, &bounds);
    return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

static void MoveTo(HWND window, const ScreenBox& box)
{
    SetWindowPos(window, 0, box.left, box.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceOnPointerMonitor(HWND window)
{
    MonitorLayout layout;
    const int target = PointerMonitor(&layout);
    if (target < 0)
        return;
    const ScreenBox now = WindowBox(window);
    const ScreenBox placed = PlaceOnMonitor(now, layout, target);
    if (placed == now)
        return;
    MoveTo(window, placed);
    // A monitor of another scale has just resized it: it stays inside the work area all the same.
    const ScreenBox scaled = WindowBox(window);
    const ScreenBox inside = MoveInside(scaled, layout.monitors[target].work);
    if (inside != scaled)
        MoveTo(window, inside);
}

static HHOOK BoxHook = 0;

// A box's first activation: it exists and is placed by the system, but is not yet on view.
static LRESULT CALLBACK PlaceBoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    LRESULT next = CallNextHookEx(BoxHook, code, wParam, lParam);
    if (code == HCBT_ACTIVATE) {
        ForgetBoxPlacement();
        PlaceOnPointerMonitor(reinterpret_cast<HWND>(wParam));
    }
    return next;
}

void PlaceNextBoxOnPointerMonitor()
{
    if (BoxHook == 0)
        BoxHook = SetWindowsHookExA(WH_CBT, PlaceBoxHook, 0, GetCurrentThreadId());
}

void ForgetBoxPlacement()
{
    if (BoxHook != 0)
        UnhookWindowsHookEx(BoxHook);
    BoxHook = 0;
}

bool TakeSuggestedRectangle(HWND window, LPARAM suggested)
{
    typedef HANDLE(WINAPI * ThreadContextProc)();
    typedef BOOL(WINAPI * EqualContextProc)(HANDLE, HANDLE);
    HMODULE user = GetModuleHandleA("user32.dll");
    static const ThreadContextProc threadContext = reinterpret_cast<ThreadContextProc>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
    static const EqualContextProc equal = reinterpret_cast<EqualContextProc>(
        reinterpret_cast<void*>(GetProcAddress(user, "AreDpiAwarenessContextsEqual")));
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(LONG_PTR(-4));
    if (threadContext != 0 && equal != 0 && equal(threadContext(), perMonitorV2))
        return false;
    const RECT* rect = reinterpret_cast<const RECT*>(suggested);
    SetWindowPos(window, 0, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
