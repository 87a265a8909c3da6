// The question asked before a capture that no action has used yet is thrown away, and when none may be.
#include <windows.h>

#include "actions/actions.h"
#include "adjust/adjust_dialog.h"
#include "core/capture_buffer.h"
#include "shell/main_window.h"

static bool DiscardQuestionOpen = false;

bool CaptureInUse()
{
    return PrintJobActive || AdjustDialogActive || CaptureActionsRunning > 0 || DiscardQuestionOpen;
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
    CaptureBuffer.CaptureUnsaved = 0;
    return true;
}
