// Help requests of the main window, its pages and dialogs: Windows Help, the HTML manual or a control's pop-up.
#include "shell/help.h"

#include <shellapi.h>
#include <stdio.h>

#include "actions/shell_link.h"
#include "core/report.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/help_texts.h"
#include "shell/help_tip.h"
#include "shell/manual_location.h"

static BYTE HelpOnControl;
static BYTE WinHelpUsed;  // only then can a help window of ours be open

// Shown for a control that has no text of its own (a plain label, the picture of the adjust dialog).
static const char NoTopicText[] = "No help topic is associated with this item. Press F1 for the manual.";

void NoteContextHelpMode()
{
    HelpOnControl = 1;
}

static bool HelpFileInstalled()
{
    return GetFileAttributesA(HelpPath) != INVALID_FILE_ATTRIBUTES;
}

// Readable, not only present: a page that cannot be read would leave the browser with an error.
static bool Readable(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

static void OpenManual(HWND mainWindow)
{
    char module[ManualPathSize] = "";
    DWORD length = GetModuleFileNameA(NULL, module, sizeof module);
    if (length == 0 || length >= sizeof module)
        module[0] = '\0';
    ManualCandidates candidates = FindManualCandidates(Settings.AppPath, module);
    const char* page = NULL;
    for (int i = 0; i < candidates.count && !page; ++i)
        if (Readable(candidates.path[i]))
            page = candidates.path[i];
    if (!page) {
        ShowWarning("The manual is not installed or cannot be read:\n%s\nPlease run Pictrove's setup again.",
                    candidates.count > 0 ? candidates.path[0] : "Manual\\index.html");
        return;
    }
    UINT_PTR result = (UINT_PTR)ShellExecuteA(mainWindow, "open", page, NULL, NULL, SW_SHOWNORMAL);
    if (result > 32)
        return;
    char reason[512];
    const char* known = ManualOpenFailure((unsigned)result);
    if (known)
        snprintf(reason, sizeof reason, "%s", known);
    else
        DescribeSystemError((uint32_t)result, reason, sizeof reason);
    ShowWarning("The manual could not be opened:\n%s\n%s", page, reason);
}

// The control a help-mode click named. The adjust dialog's picture replaced the placeholder
// control and has no id of its own, so it is told by its class.
static UINT HelpTextId(const HELPINFO* request, HWND control)
{
    char className[64] = "";
    if (request->iCtrlId == 0 && control && GetClassNameA(control, className, sizeof className) &&
        lstrcmpiA(className, "PictroveDisplayWnd") == 0)
        return IDC_VIEW;
    return (UINT)(request->iCtrlId & 0xFFFF);
}

// The control's text from the resources' table; false when it has none.
static bool LoadHelpText(UINT id, char* text, size_t capacity)
{
    HRSRC found = FindResourceA(ShellLink.instance, MAKEINTRESOURCEA(IDR_HELPTEXTS), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(ShellLink.instance, found) : NULL;
    const void* table = loaded ? LockResource(loaded) : NULL;
    return table && FindHelpText(static_cast<const uint8_t*>(table), SizeofResource(ShellLink.instance, found), id,
                                 text, capacity);
}

static void ShowControlText(HWND mainWindow, const HELPINFO* request)
{
    HWND control = request->iContextType == HELPINFO_WINDOW ? (HWND)request->hItemHandle : NULL;
    if (control && !IsWindow(control))
        control = NULL;
    char text[1024];
    if (request->iContextType != HELPINFO_WINDOW ||
        !LoadHelpText(HelpTextId(request, control), text, sizeof text))
        snprintf(text, sizeof text, "%s", NoTopicText);
    ShowHelpTip(mainWindow, control, request->MousePos, text);
}

void OnHelpRequest(HWND mainWindow, const HELPINFO* request)
{
    if (HelpFileInstalled()) {
        // The help file holds one pop-up topic per control, numbered by control id.
        WinHelpUsed = 1;
        if (HelpOnControl)
            WinHelpA(mainWindow, HelpPath, HELP_CONTEXTPOPUP, (ULONG_PTR)request->iCtrlId);
        else
            WinHelpA(mainWindow, HelpPath, HELP_FINDER, 0);
    } else if (HelpOnControl) {
        ShowControlText(mainWindow, request);
    } else {
        OpenManual(mainWindow);
    }
    HelpOnControl = 0;
}

void CloseHelp(HWND mainWindow)
{
    if (WinHelpUsed)
        WinHelpA(mainWindow, HelpPath, HELP_QUIT, 0);
}
