// The Options page: placed at the page origin when created; names the main window's command button while shown.
#include <windows.h>

#include "pages/pages.h"
#include "shell/main_window.h"

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page);
        break;  // FALSE: a hidden page takes no focus
    case WM_SHOWWINDOW:
        if (wParam)
            SetCommandButtonCaption("&New");
        break;
    }
    return FALSE;
}
