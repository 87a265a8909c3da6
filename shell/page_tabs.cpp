// The main window's tabs: their images and texts, the page origin, creating and switching the pages.
#include "shell/page_tabs.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cstdlib>

#include "actions/shell_link.h"
#include "pages/pages.h"
#include "res/resource.h"
#include "shell/main_window.h"
#include "core/screen_scale.h"
#include "shell/tab_pictures.h"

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

enum { TabPictureSize = 16, TabKeyColour = 0xBFBFBF };   // the strip's background, RGB(191, 191, 191)

// The strip's pictures at the display's scale, with alpha: drawn on whatever the tab's
// background is in the system's visual style. Null when the strip cannot be read.
static HIMAGELIST LoadTabPictures()
{
    HBITMAP strip = (HBITMAP)LoadImageA(ShellLink.instance, MAKEINTRESOURCEA(IDB_TABS), IMAGE_BITMAP, 0, 0, 0);
    BITMAP shape;
    if (!strip || !GetObjectA(strip, sizeof shape, &shape) || shape.bmHeight != TabPictureSize) {
        DeleteObject(strip);
        return NULL;
    }
    const int count = shape.bmWidth / TabPictureSize, size = ScaleToScreen(TabPictureSize);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = count * TabPictureSize;
    format.bmiHeader.biHeight = -TabPictureSize;   // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    uint32_t* from = (uint32_t*)calloc((size_t)count * TabPictureSize * TabPictureSize, 4);
    HDC screen = GetDC(NULL);
    bool read = from && GetDIBits(screen, strip, 0, TabPictureSize, from, &format, DIB_RGB_COLORS) == TabPictureSize;
    DeleteObject(strip);
    HIMAGELIST list = NULL;
    void* bits = NULL;
    format.bmiHeader.biWidth = count * size;
    format.bmiHeader.biHeight = -size;
    HBITMAP scaled = read ? CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, NULL, 0) : NULL;
    if (scaled) {
        ScalePictureStrip(from, TabPictureSize, count, TabKeyColour, (uint32_t*)bits, size);
        list = ImageList_Create(size, size, ILC_COLOR32, count, 0);
        if (list && ImageList_Add(list, scaled, NULL) < 0) {
            ImageList_Destroy(list);
            list = NULL;
        }
        DeleteObject(scaled);
    }
    ReleaseDC(NULL, screen);
    free(from);
    return list;
}

void SetUpPageTabs(HWND mainWindow)
{
    TabControl = GetDlgItem(mainWindow, IDC_TAB);
    TabControlProc = (WNDPROC)SetWindowLongA(TabControl, GWL_WNDPROC, (LONG)TabSubclassProc);

    TabImages = LoadTabPictures();
    SendMessageA(TabControl, TCM_SETIMAGELIST, 0, (LPARAM)TabImages);
    // Room for the five tabs in the dialog face of a visual style, which is wider than the classic one.
    SendMessageA(TabControl, TCM_SETPADDING, 0, MAKELPARAM(ScaleToScreen(2), ScaleToScreen(3)));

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

    for (int i = 0; i < PageCount; ++i) {
        Pages[i] = CreateDialogParamA(ShellLink.instance, MAKEINTRESOURCEA(PageTable[i].dialog), mainWindow,
                                      PageTable[i].procedure, 0);
        // The page on the tab's own background in the system's visual style (plain where there is none).
        EnableThemeDialogTexture(Pages[i], ETDT_ENABLETAB);
    }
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
