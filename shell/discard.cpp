// The question asked before a capture that no action has used yet is thrown away, and when none may be.
#include <windows.h>

#include "actions/actions.h"
#include "core/capture_buffer.h"
#include "shell/main_window.h"

bool IsDialogWindow(HWND window)
{
    char name[8] = "";
    GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0;
}

static BOOL CALLBACK FindDialog(HWND window, LPARAM found)
{
    if (window == MainWindowHandle() || !IsDialogWindow(window))
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// Every dialog and message box of this program (the length dialogs, the file dialogs, the warnings,
// the discard question, the hot-key message, the adjust dialog...) is a top-level "#32770" window of
// this one thread, from its creation on, before its loop has even shown it; the main window's pages
// are its children.
static bool OwnDialogOpen()
{
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool CaptureInUse()
{
    return PrintJobActive || CaptureActionsRunning > 0 || OwnDialogOpen();
}

bool ConfirmDiscardCapture()
{
    // Asked whenever the grabbed image itself would go, even when its converted image could not be rebuilt.
    if (CaptureBuffer.CaptureUnsaved && HasSourceImage()) {
        int answer = MessageBoxA(MainWindowHandle(), "The image in the capture buffer will be lost!\nContinue?",
                                 "Pictrove", MB_OKCANCEL | MB_ICONWARNING);
        if (answer != IDOK)
            return false;
    }
    // The mark stays with the capture until it is really released (Quit, or a new grab stored): a
    // new capture that is then cancelled leaves the capture and its mark as they were.
    return true;
}
