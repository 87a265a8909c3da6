// Where the tab pages sit in the main window, and the bold font of their labels.
#include "pages/pages.h"

POINT PageOrigin;
HFONT BoldFont;

void MovePageToOrigin(HWND page)
{
    SetWindowPos(page, NULL, PageOrigin.x, PageOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
