// The question asked before a capture that no action has used yet is thrown away.
#include <windows.h>

#include "core/capture_buffer.h"
#include "shell/main_window.h"

bool ConfirmDiscardCapture()
{
    // Asked whenever the grabbed image itself would go, even when its converted image could not be rebuilt.
    if (CaptureBuffer.CaptureUnsaved && HasSourceImage()) {
        int answer = MessageBoxA(MainWindowHandle(), "The image in the capture buffer will be lost!\nContinue?",
                                 "Pictrove", MB_OKCANCEL | MB_ICONWARNING);
        if (answer != IDOK)
            return false;
    }
    CaptureBuffer.CaptureUnsaved = 0;
    return true;
}
