// Shows one dialog template of res/pictrove.rc, with a do-nothing procedure, for eyeballing its layout.
//
// Build and run (from the top of the tree; needs a Wine prefix and a display):
//   i686-w64-mingw32-windres -I. res/pictrove.rc -O coff -o /tmp/viewer-res.o
//   i686-w64-mingw32-g++ -O1 -static -mwindows -I. tools/dialog-viewer/viewer.cpp /tmp/viewer-res.o -lcomctl32 -o /tmp/viewer.exe
//   wine /tmp/viewer.exe 103        (a page id shows it inside the main window; 0 shows the main window alone)
// The main window gets its tabs and tab images, the About page its bold and link fonts, so texts can be
// checked for clipping in the fonts they are really drawn in. Nothing reacts to clicks; end it by its pid.
// It also writes viewer-fit.txt in the current folder: each captioned control whose text is wider than its
// room, in pixels, since a static that is too narrow wraps and silently hides the rest of its text, and the
// hot spot of the hand cursor as loaded from the resources.
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "res/resource.h"

static INT_PTR CALLBACK Ignore(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

static int TabOf(int page)
{
    switch (page) {
    case IDD_ACTIONS: return 0;
    case IDD_OPTIONS: return 1;
    case IDD_EDITSAVE: return 2;
    case IDD_PRINT: return 3;
    case IDD_ABOUT: return 4;
    default: return -1;
    }
}

static void FillTabs(HWND main, HINSTANCE inst)
{
    static const char *texts[5] = {"Actions ", "Options ", "Edit / Save ", "Print ", "About "};
    HWND tab = GetDlgItem(main, IDC_TAB);
    HIMAGELIST images = ImageList_LoadImageA(inst, MAKEINTRESOURCEA(IDB_TABS), 16, 0, RGB(191, 191, 191),
                                             IMAGE_BITMAP, 0);
    SendMessageA(tab, TCM_SETIMAGELIST, 0, (LPARAM)images);
    SendMessageA(tab, TCM_SETPADDING, 0, MAKELPARAM(4, 3));
    for (int i = 0; i < 5; i++) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = (char *)texts[i];
        item.iImage = i;
        SendMessageA(tab, TCM_INSERTITEMA, i, (LPARAM)&item);
    }
}

static void PlacePage(HWND main, HWND page)
{
    HWND tab = GetDlgItem(main, IDC_TAB);
    RECT area;
    GetClientRect(tab, &area);
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, (LPARAM)&area);
    SetWindowPos(page, HWND_TOP, area.left + 4, area.top + 4, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

static void DressAboutPage(HWND page)
{
    HFONT bold = CreateFontA(15, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    HFONT link = CreateFontA(16, 0, 0, 0, 400, 0, 1, 0, 0, 0, 0, 0, 0, "Times New Roman");
    SendDlgItemMessageA(page, IDC_PRODUCT, WM_SETFONT, (WPARAM)bold, TRUE);
    SendDlgItemMessageA(page, IDC_LINK, WM_SETFONT, (WPARAM)link, TRUE);
}

static BOOL CALLBACK CheckFit(HWND control, LPARAM report)
{
    char text[256], kind[32];
    GetWindowTextA(control, text, sizeof text);
    GetClassNameA(control, kind, sizeof kind);
    LONG style = GetWindowLongA(control, GWL_STYLE);
    if (!text[0] || (strcmp(kind, "Static") && strcmp(kind, "Button")) || (style & SS_TYPEMASK) == SS_ICON)
        return TRUE;
    RECT room;
    GetClientRect(control, &room);
    int width = room.right;
    if (!strcmp(kind, "Button")) {
        LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX)
            width -= 16;                      // the frame's gaps either side of its caption
        else if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON ||
                 type == BS_RADIOBUTTON)
            width -= 17;                      // the box or dot and the space after it
        else
            width -= 6;                       // push buttons' 3-D edges
    }
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(control, WM_GETFONT, 0, 0));
    RECT need = {0, 0, 0, 0};
    DrawTextA(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (need.right > width)
        fprintf((FILE *)report, "id %d \"%s\": needs %ld px, has %d\n", GetDlgCtrlID(control), text,
                need.right, width);
    return TRUE;
}

static void ReportFit(HWND dialog)
{
    FILE *report = fopen("viewer-fit.txt", "w");
    if (!report)
        return;
    RECT unit = {4, 8, 0, 0};
    MapDialogRect(dialog, &unit);
    fprintf(report, "dialog units: 4 x 8 = %ld x %ld px\n", unit.left, unit.top);
    EnumChildWindows(dialog, CheckFit, (LPARAM)report);
    ICONINFO hand;
    HCURSOR cursor = LoadCursorA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDC_HANDCURSOR));
    if (cursor && GetIconInfo(cursor, &hand)) {
        fprintf(report, "hand cursor: hot spot %lu, %lu\n", hand.xHotspot, hand.yHotspot);
        DeleteObject(hand.hbmMask);
        if (hand.hbmColor)
            DeleteObject(hand.hbmColor);
    } else {
        fprintf(report, "hand cursor: not loaded\n");
    }
    fclose(report);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmd, int)
{
    InitCommonControls();
    int id = atoi(cmd);
    HWND shown;
    if (id == 0 || TabOf(id) >= 0) {
        HWND main = CreateDialogParamA(inst, MAKEINTRESOURCEA(IDD_MAIN), NULL, Ignore, 0);
        FillTabs(main, inst);
        if (id != 0) {
            HWND page = CreateDialogParamA(inst, MAKEINTRESOURCEA(id), main, Ignore, 0);
            SendDlgItemMessageA(main, IDC_TAB, TCM_SETCURSEL, TabOf(id), 0);
            PlacePage(main, page);
            if (id == IDD_ABOUT)
                DressAboutPage(page);
            if (id == IDD_PRINT)   // the wait text shown over the printer list while printers are looked for
                SetDlgItemTextA(page, IDC_PRINTERWAIT, "Looking for printers. Please wait...");
            ShowWindow(page, SW_SHOWNA);
        }
        shown = main;
    } else {
        shown = CreateDialogParamA(inst, MAKEINTRESOURCEA(id), NULL, Ignore, 0);
    }
    if (!shown)
        return 1;
    ReportFit(shown);
    ShowWindow(shown, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (!IsDialogMessageA(shown, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return 0;
}
