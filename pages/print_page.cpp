// The Print page: printer list and properties, print size and zoom, position on the page, clipping and margins.
#include <windows.h>
#include <winspool.h>

#include <stdio.h>

#include "actions/own_dialogs.h"
#include "actions/printers.h"
#include "actions/shell_link.h"
#include "pages/measure_dialogs.h"
#include "pages/pages.h"
#include "pages/print_zoom.h"
#include "pages/printer_discovery.h"
#include "res/resource.h"
#include "settings/settings.h"

namespace {

// The position squares by PrtPos: rows top to bottom, columns left to right.
const int PositionIds[9] = {IDC_POS0, IDC_POS1, IDC_POS2, IDC_POS3, IDC_POS4, IDC_POS5, IDC_POS6, IDC_POS7, IDC_POS8};
// The print-size radios by PrtSize.
const int SizeIds[3] = {IDC_SIZESCREEN, IDC_SIZEFIT, IDC_SIZEZOOM};

bool Checked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

int32_t SelectedPrinter(HWND page)
{
    LRESULT at = SendDlgItemMessageA(page, IDC_PRINTERS, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return -1;
    return (int32_t)SendDlgItemMessageA(page, IDC_PRINTERS, CB_GETITEMDATA, (WPARAM)at, 0);
}

void ShowPrinterProperties(HWND page)
{
    PrinterIndex = SelectedPrinter(page);
    const char* name = ChosenPrinterName();
    if (name == NULL)
        return;
    PRINTER_DEFAULTSA defaults = {NULL, NULL, PRINTER_ACCESS_ADMINISTER};
    HANDLE printer = NULL;
    if (!OpenPrinterA((LPSTR)name, &printer, &defaults))
        return;
    OwnDialogOpened();
    PrinterProperties(page, printer);
    OwnDialogClosed();
    ClosePrinter(printer);
}

void OnZoomField(HWND page)
{
    char text[ZoomTextSize];
    GetDlgItemTextA(page, IDC_ZOOMFIELD, text, sizeof text);
    bool clamped = false;
    Settings.PrtZoom = ZoomFromText(text, Settings.PrtZoom, &clamped);
    if (clamped) {
        SetDlgItemTextA(page, IDC_ZOOMFIELD, Settings.PrtZoom == ZoomLowest ? "1" : "1000");
        // The rewrite put the caret at the start, where the next digit went in front of the value
        // ("05" became 51). Selected, with the caret at its end, the value is what the next digit replaces.
        SendDlgItemMessageA(page, IDC_ZOOMFIELD, EM_SETSEL, 0, -1);
    }
}

void OnSize(HWND page, int id, int32_t size)
{
    if (!Checked(page, id))
        return;
    Settings.PrtSize = size;
    EnableWindow(GetDlgItem(page, IDC_ZOOMFIELD), size == 2);
}

void OnCommand(HWND page, int id)
{
    switch (id) {
    case IDC_PRINTERS:
        PrinterIndex = SelectedPrinter(page);
        return;
    case IDC_PROPERTIES:
        ShowPrinterProperties(page);
        return;
    case IDC_SIZESCREEN:
        OnSize(page, id, 0);
        return;
    case IDC_SIZEFIT:
        OnSize(page, id, 1);
        return;
    case IDC_SIZEZOOM:
        OnSize(page, id, 2);
        return;
    case IDC_ZOOMFIELD:
        OnZoomField(page);
        return;
    case IDC_NOCLIP:
        Settings.PrtNoClip = Checked(page, IDC_NOCLIP) ? 1 : 0;
        return;
    case IDC_MARGINS:
        if (PageMarginsDialog(page) == 1)  // it stores the margins itself
            SaveRunningSettings();
        return;
    }
    for (int32_t pos = 0; pos < 9; ++pos) {
        if (id == PositionIds[pos] && Checked(page, id))
            Settings.PrtPos = pos;
    }
}

void InitialisePage(HWND page)
{
    MovePageToOrigin(page);
    SetDlgItemTextA(page, IDC_PRINTERWAIT, "Looking for printers. Please wait...");
    StartPrinterDiscovery(page);

    for (int32_t size = 0; size < 3; ++size)
        CheckDlgButton(page, SizeIds[size], Settings.PrtSize == size ? BST_CHECKED : BST_UNCHECKED);
    char zoom[16];
    snprintf(zoom, sizeof zoom, "%d", Settings.PrtZoom);
    SetDlgItemTextA(page, IDC_ZOOMFIELD, zoom);
    EnableWindow(GetDlgItem(page, IDC_ZOOMFIELD), Settings.PrtSize == 2);
    CheckDlgButton(page, IDC_NOCLIP, Settings.PrtNoClip == 1 ? BST_CHECKED : BST_UNCHECKED);
    for (int32_t pos = 0; pos < 9; ++pos)
        CheckDlgButton(page, PositionIds[pos], Settings.PrtPos == pos ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

INT_PTR CALLBACK PrintPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        InitialisePage(page);
        break;  // FALSE: a hidden page takes no focus
    case WM_SHOWWINDOW:
        if (wParam)
            ShellLink.setCommandCaption("&Print");
        break;
    case WM_COMMAND:
        OnCommand(page, LOWORD(wParam));
        break;
    }
    return FALSE;
}
