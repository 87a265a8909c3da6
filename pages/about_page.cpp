// The About page: product name in the bold font, the maker's link, the link's colours handed back to it.
#include <windows.h>

#include "actions/shell_link.h"
#include "pages/link_control.h"
#include "pages/pages.h"
#include "res/resource.h"

// Where the link on the About page leads; its caption is in the resource script.
static const char MakerWebPage[] = "http://www.talvenor.example/pictrove/";

INT_PTR CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page);
        SendDlgItemMessageA(page, IDC_PRODUCT, WM_SETFONT, (WPARAM)BoldFont, FALSE);
        AttachLinkControl(GetDlgItem(page, IDC_LINK), MakerWebPage);
        break;  // FALSE: a hidden page takes no focus
    case WM_SHOWWINDOW:
        if (wParam)
            ShellLink.setCommandCaption("&New");
        break;
    case WM_CTLCOLORSTATIC:
        // The other texts keep the page's own (in a visual style, the tab's) colours.
        if ((HWND)lParam == GetDlgItem(page, IDC_LINK))
            return ReflectControlColor(wParam, lParam);
        break;
    }
    return FALSE;
}
