// The Win32 warning sink: a message box with caption "Pictrove", the warning icon and an OK button.
#include "shell/warning.h"

#include <windows.h>

#include "shell/main_window.h"

struct OwnedSearch {
    HWND owner;
    HWND found;
};

static BOOL CALLBACK FindOwned(HWND window, LPARAM param)
{
    OwnedSearch* search = reinterpret_cast<OwnedSearch*>(param);
    // Dialogs and message boxes only: tool tips and the like are owned by the main window too.
    if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) || !IsDialogWindow(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// While the main window shows, the box belongs to what the user is looking at: the main window,
// or the dialog open over it (a modal dialog disables the window it belongs to, so the chain is
// followed to the window that is still enabled). It then gets no taskbar button of its own, and
// the window behind waits for its answer.
static HWND WarningOwner()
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

static void MessageBoxSink(const char* text)
{
    MessageBoxA(WarningOwner(), text, "Pictrove", MB_ICONWARNING | MB_OK);
}

WarningSinkProc WarningSink = MessageBoxSink;
