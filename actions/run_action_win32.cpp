// RunCaptureAction: the actions after a grab, then the main window unless the last one succeeded.
#include "actions/actions.h"
#include "actions/dispatch.h"
#include "settings/settings.h"
#include "shell/balloon.h"
#include "shell/main_window.h"

#include <windows.h>

int CaptureActionsRunning = 0;

void RunCaptureAction(char letter)
{
    ++CaptureActionsRunning;
    ClearActionNotice();
    const int result = DispatchCaptureActions(CaptureActions, Settings.OptDefAct, letter);
    ShowActionNotice();
    --CaptureActionsRunning;
    if (result != 0)
        ShowWindow(MainWindowHandle(), SW_SHOW);
}
