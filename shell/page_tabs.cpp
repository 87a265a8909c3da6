// The main window's tabs: their images and texts, the page origin, creating and switching the pages.
#include "shell/page_tabs.h"

#include <commctrl.h>

#include "actions/shell_link.h"
#include "pages/pages.h"
#include "res/resource.h"
#include "shell/main_window.h"

int CurrentPage;

struct PageEntry {
    const char* tabText;  // each ends with one blank, which spaces the text from the tab's edge
    int dialog;
    DLGPROC procedure;
};

static const PageEntry PageTable[PageCount] = {
    {"Actions ", IDD_ACTIONS, ActionsPageProc},
    {"Options ", IDD_OPTIONS, OptionsPageProc},
    {"Edit / Save ", IDD_EDITSAVE, EditSavePageProc},
    {"Print ", IDD_PRINT, PrintPageProc},
    {"About ", IDD_ABOUT, AboutPageProc},
};

static HWND Pages[PageCount];
static HWND TabControl;
static WNDPROC TabControlProc;
static HIMAGELIST TabImages;

// The dialog manager gives the tab control the arrow keys only; Tab and Enter keep their
// dialog meaning, so the default button "&Hide" still answers Enter while the tabs have the focus.
static LRESULT CALLBACK TabSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS;
    return CallWindowProcA(TabControlProc, window, message, wParam, lParam);
}

void SetUpPageTabs(HWND mainWindow)
{
    TabControl = GetDlgItem(mainWindow, IDC_TAB);
    TabControlProc = (WNDPROC)SetWindowLongA(TabControl, GWL_WNDPROC, (LONG)TabSubclassProc);

    // The strip's background is exactly this grey, so none of it is drawn around the pictures.
    TabImages = ImageList_LoadImageA(ShellLink.instance, MAKEINTRESOURCEA(IDB_TABS), 16, 0, RGB(191, 191, 191),
                                     IMAGE_BITMAP, 0);
    SendMessageA(TabControl, TCM_SETIMAGELIST, 0, (LPARAM)TabImages);
    SendMessageA(TabControl, TCM_SETPADDING, 0, MAKELPARAM(4, 3));

    for (int i = 0; i < PageCount; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = (char*)PageTable[i].tabText;
        item.iImage = i;
        SendMessageA(TabControl, TCM_INSERTITEMA, i, (LPARAM)&item);
    }

    RECT display;
    GetClientRect(TabControl, &display);
    SendMessageA(TabControl, TCM_ADJUSTRECT, FALSE, (LPARAM)&display);
    PageOrigin.x = display.left + 4;
    PageOrigin.y = display.top + 4;

    for (int i = 0; i < PageCount; ++i)
        Pages[i] = CreateDialogParamA(ShellLink.instance, MAKEINTRESOURCEA(PageTable[i].dialog), mainWindow,
                                      PageTable[i].procedure, 0);
    CurrentPage = ActionsPageIndex;
    ShowWindow(Pages[ActionsPageIndex], SW_SHOWNA);
}

void SelectActionsPage(HWND mainWindow)
{
    SelectPage(mainWindow, ActionsPageIndex);
}

void SelectPage(HWND mainWindow, int index)
{
    (void)mainWindow;
    if (index < 0 || index >= PageCount)
        return;
    SendMessageA(TabControl, TCM_SETCURSEL, index, 0);
    ShowWindow(Pages[CurrentPage], SW_HIDE);
    ShowWindow(Pages[index], SW_SHOW);
    CurrentPage = index;
}

void OnPageTabChanged(HWND mainWindow)
{
    (void)mainWindow;
    int selected = (int)SendMessageA(TabControl, TCM_GETCURSEL, 0, 0);
    if (selected < 0 || selected >= PageCount)
        return;  // no tab selected: keep the page that is shown
    ShowWindow(Pages[CurrentPage], SW_HIDE);
    ShowWindow(Pages[selected], SW_SHOW);
    SetFocus(TabControl);
    CurrentPage = selected;
}

HWND PageWindow(int index)
{
    return Pages[index];
}

void ReleasePageTabs()
{
    SendMessageA(TabControl, TCM_SETIMAGELIST, 0, 0);
    ImageList_Destroy(TabImages);
    TabImages = NULL;
}
