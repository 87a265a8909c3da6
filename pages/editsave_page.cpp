// The Edit / Save page: the editor's program file and the sequential save's name, typed or browsed for, and their file type.
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "actions/own_dialogs.h"
#include "actions/shell_link.h"
#include "settings/text_size.h"
#include "core/wide_text.h"
#include "pages/pages.h"
#include "pages/text_cut.h"
#include "res/resource.h"
#include "settings/settings.h"

struct BrowseEntry {
    int button;
    int field;
    char* setting;
    const char* filter;
    DWORD flags;
};

static const BrowseEntry BrowseTable[] = {
    {IDC_BROWSEEDITOR, IDC_EDITORPATH, Settings.EdtPrgPath,
     "Executable Files (.EXE)\0*.EXE\0All Files (*.*)\0*.*\0", OFN_FILEMUSTEXIST},
    {IDC_BROWSESEQ, IDC_SEQPATH, Settings.EdtTmpPath,
     "Bitmap Files (.BMP)\0*.BMP\0PNG Files (.PNG)\0*.PNG\0All Files (*.*)\0*.*\0", 0},
};

// The file-type box lists the types in the order of their stored values.
static const char* const FileTypeNames[] = {"BMP", "PNG"};

static void Browse(HWND page, const BrowseEntry& entry)
{
    char chosen[SettingsTextSize] = "";
    OPENFILENAMEA dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = page;
    dialog.lpstrFilter = entry.filter;
    // The series' own type first in view, so its files are the ones listed.
    dialog.nFilterIndex = entry.field == IDC_SEQPATH && Settings.EdtFmt == SaveFormatPng ? 2 : 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = sizeof chosen;
    dialog.Flags = entry.flags | OFN_EXPLORER | OFN_HIDEREADONLY;
    // Cancelled or failed (a name too long for the buffer, say): field and setting stay as they were.
    OwnDialogOpened();
    const bool chosenOne = GetOpenFileNameA(&dialog) != FALSE;
    OwnDialogClosed();
    if (!chosenOne)
        return;
    CopyCut(entry.setting, SettingsTextSize, chosen);
    SetDlgItemTextA(page, entry.field, entry.setting);
    SaveRunningSettings();
}

// Any notification from a field copies its whole text, so the setting follows every keystroke.
// Read wide, so a text put there from outside is cut at 259 UTF-16 units, as typing is, in any
// script; the setting's bytes hold that many in the program's code page.
static void CopyField(HWND page, int field, char* setting)
{
    wchar_t text[NameUnitLimit + 1];
    int length = GetDlgItemTextW(page, field, text, NameUnitLimit + 1);
    // Never half of a pair of units: the first half alone names no character.
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        text[length - 1] = L'\0';
    if (!FromWideText(text, setting, SettingsTextSize))
        setting[0] = '\0';
}

INT_PTR CALLBACK EditSavePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page);
        // The fields take no longer a path than the system's 259 units, which their settings hold
        // in any script, so what is shown is what is kept.
        SendDlgItemMessageA(page, IDC_EDITORPATH, EM_LIMITTEXT, NameUnitLimit, 0);
        SendDlgItemMessageA(page, IDC_SEQPATH, EM_LIMITTEXT, NameUnitLimit, 0);
        SetDlgItemTextA(page, IDC_EDITORPATH, Settings.EdtPrgPath);
        SetDlgItemTextA(page, IDC_SEQPATH, Settings.EdtTmpPath);
        for (const char* name : FileTypeNames)
            SendDlgItemMessageA(page, IDC_FILETYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendDlgItemMessageA(page, IDC_FILETYPE, CB_SETCURSEL, Settings.EdtFmt == SaveFormatPng ? 1 : 0, 0);
        break;  // FALSE: a hidden page takes no focus
    case WM_SHOWWINDOW:
        if (wParam)
            ShellLink.setCommandCaption("&Edit");
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_EDITORPATH:
            CopyField(page, IDC_EDITORPATH, Settings.EdtPrgPath);
            break;
        case IDC_SEQPATH:
            CopyField(page, IDC_SEQPATH, Settings.EdtTmpPath);
            break;
        case IDC_BROWSEEDITOR:
            Browse(page, BrowseTable[0]);
            break;
        case IDC_BROWSESEQ:
            Browse(page, BrowseTable[1]);
            break;
        case IDC_FILETYPE:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                LRESULT chosen = SendDlgItemMessageA(page, IDC_FILETYPE, CB_GETCURSEL, 0, 0);
                Settings.EdtFmt = chosen == 1 ? SaveFormatPng : SaveFormatBitmap;
                SaveRunningSettings();
            }
            break;
        }
        break;
    }
    return FALSE;
}
