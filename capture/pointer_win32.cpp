// Drawing the mouse pointer into the frozen screen at its hot spot, or the standard arrow where the
// pointer's own image cannot be had.
#include "capture/pointer.h"

#include "capture/frozen_screen.h"
#include "capture/virtual_screen.h"

// Draws the cursor and gives true, or false when its image and hot spot cannot be had.
static bool DrawCursorImage(HDC dc, HCURSOR cursor, POINT position)
{
    ICONINFO info = {};
    if (cursor == 0 || !GetIconInfo(cursor, &info))
        return false;
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return DrawIconEx(dc, position.x - int(info.xHotspot), position.y - int(info.yHotspot), cursor, 0, 0, 0, 0,
                      DI_NORMAL) != FALSE;
}

bool DrawPointer(HDC dc, HCURSOR cursor, POINT position)
{
    if (DrawCursorImage(dc, cursor, position))
        return false;
    DrawCursorImage(dc, LoadCursorA(0, IDC_ARROW), position);
    return true;
}

void DrawPointerIntoFrozenScreen()
{
    CURSORINFO cursor = {};
    cursor.cbSize = sizeof cursor;
    if (FrozenScreenDC == 0 || !GetCursorInfo(&cursor) || !(cursor.flags & CURSOR_SHOWING))
        return;
    // The copy's top left corner is the overlay's.
    const POINT at = {cursor.ptScreenPos.x - OverlayBox.left, cursor.ptScreenPos.y - OverlayBox.top};
    DrawPointer(FrozenScreenDC, cursor.hCursor, at);
    GdiFlush();   // the copy's pixels are read directly
}
