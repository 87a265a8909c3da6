// The question asked before a capture that no action has used yet is thrown away, and when none may be.
#include <windows.h>

#include "actions/actions.h"
#include "actions/own_dialogs.h"
#include "capture/keyboard_watch.h"
#include "core/capture_buffer.h"
#include "shell/main_window.h"

bool CaptureInUse()
{
    return PrintJobActive || CaptureActionsRunning > 0 || OwnDialogOpen();
}

bool ConfirmDiscardCapture()
{
    // Asked whenever the grabbed image itself would go, even when its converted image could not be rebuilt.
    if (CaptureBuffer.CaptureUnsaved && HasSourceImage()) {
        ReleaseHeldKeys();   // what was typed after the hot-key is for the question, not for an overlay
        int answer = RunOwnMessageBox(MainWindowHandle(), "The image in the capture buffer will be lost!\nContinue?",
                                      MB_OKCANCEL | MB_ICONWARNING);
        if (answer != IDOK)
            return false;
    }
    // The mark stays with the capture until it is really released (Quit, or a new grab stored): a
    // new capture that is then cancelled leaves the capture and its mark as they were.
    return true;
}
