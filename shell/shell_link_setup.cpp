// The shell handed down: fills the record through which the capture, the actions and the pages reach the main window.
#include "shell/shell_link_setup.h"

#include "actions/own_dialogs.h"
#include "actions/shell_link.h"
#include "core/report.h"
#include "shell/balloon.h"
#include "shell/delayed.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace {

// Whether window is a dialog or message box (the system's dialog class, "#32770").
bool IsDialogWindow(HWND window)
{
    char name[8] = "";
    GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0;
}

struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM param)
{
    OwnedSearch* search = reinterpret_cast<OwnedSearch*>(param);
    // Dialogs and message boxes only: tool tips and the like are owned by the main window too.
    if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) || !IsDialogWindow(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// While the main window shows, a message box belongs to what the user is looking at: the main
// window, or the dialog open over it (a modal dialog disables the window it belongs to, so the
// chain is followed to the window that is still enabled). It then gets no taskbar button of its
// own, and the window behind waits for its answer.
HWND WarningOwner()
{
    HWND owner = MainWindowHandle();
    if (owner == NULL || !IsWindowVisible(owner))
        return NULL;
    for (int depth = 0; depth < 8 && !IsWindowEnabled(owner); ++depth) {
        OwnedSearch search = {owner, NULL};
        EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&search));
        if (search.found == NULL)
            break;
        owner = search.found;
    }
    return owner;
}

// The message box of every warning: caption "Pictrove", the warning icon and an OK button.
void ShowWarningBox(const char* text)
{
    RunOwnMessageBox(WarningOwner(), text, MB_ICONWARNING | MB_OK);
}

void ShowMainWindow(bool show)
{
    ShowWindow(MainWindowHandle(), show ? SW_SHOW : SW_HIDE);
}

}  // namespace

void SetUpShellLink(HINSTANCE instance)
{
    ShellLink.instance = instance;
    ShellLink.mainWindow = MainWindowHandle;
    ShellLink.showMainWindow = ShowMainWindow;
    ShellLink.showNotice = ShowActionNotice;
    ShellLink.registerHotKey = RegisterCaptureHotKey;
    ShellLink.registerDelayHotKey = RegisterDelayHotKeyFromPage;
    ShellLink.noteContextHelp = NoteContextHelpMode;
    ShellLink.setCommandCaption = SetCommandButtonCaption;
    WarningSink = ShowWarningBox;
}
