// Finding the deepest window under the cursor for the Window-mode highlight.
#include "capture/grab.h"

#include "capture/overlay.h"
#include "capture/virtual_screen.h"

HWND WindowUnderPoint(POINT point, HWND overlay)
{
    HWND window = GetTopWindow(GetDesktopWindow());
    for (; window; window = GetWindow(window, GW_HWNDNEXT)) {
        RECT bounds;
        if (window != overlay && IsWindowVisible(window) && GetWindowRect(window, &bounds) && PtInRect(&bounds, point))
            break;
    }
    if (window == 0)
        return 0;
    for (;;) {
        POINT inside = point;
        ScreenToClient(window, &inside);
        HWND child = ChildWindowFromPoint(window, inside);
        if (child == 0 || child == window)
            return window;
        window = child;
    }
}

void HighlightWindowUnderCursor()
{
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return;
    // With no window under the cursor (no shell desktop), the highlight and Selection stay as they are.
    HWND window = WindowUnderPoint(cursor, OverlayWindow);
    RECT bounds;
    if (window == 0 || !GetWindowRect(window, &bounds))
        return;
    HighlightWindowRect(HighlightRequest::Show,
                        ScreenToOverlay({bounds.left, bounds.top, bounds.right, bounds.bottom}, OverlayBox));
}
