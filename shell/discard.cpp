// The question asked before a capture that no action has used yet is thrown away, and when none may be.
#include <windows.h>

#include "actions/actions.h"
#include "adjust/adjust_dialog.h"
#include "core/capture_buffer.h"
#include "shell/main_window.h"

static bool DiscardQuestionOpen = false;

static BOOL CALLBACK FindDialog(HWND window, LPARAM found)
{
    char name[8] = "";
    GetClassNameA(window, name, sizeof name);
    if (window == MainWindowHandle() || lstrcmpA(name, "#32770") != 0)
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// Every dialog and message box of this program (the length dialogs, the file dialogs, the warnings,
// the hot-key message, the adjust dialog...) is a top-level "#32770" window of this one thread, from
// its creation on, before its loop has even shown it; the main window's pages are its children.
static bool OwnDialogOpen()
{
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool CaptureInUse()
{
    return PrintJobActive || AdjustDialogActive || CaptureActionsRunning > 0 || DiscardQuestionOpen ||
           OwnDialogOpen();
}

bool ConfirmDiscardCapture()
{
    // Asked whenever the grabbed image itself would go, even when its converted image could not be rebuilt.
    if (CaptureBuffer.CaptureUnsaved && HasSourceImage()) {
        DiscardQuestionOpen = true;
        int answer = MessageBoxA(MainWindowHandle(), "The image in the capture buffer will be lost!\nContinue?",
                                 "Pictrove", MB_OKCANCEL | MB_ICONWARNING);
        DiscardQuestionOpen = false;
        if (answer != IDOK)
            return false;
    }
    // The mark stays with the capture until it is really released (Quit, or a new grab stored): a
    // new capture that is then cancelled leaves the capture and its mark as they were.
    return true;
}
