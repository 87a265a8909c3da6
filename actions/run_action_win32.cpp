// Runs of actions with their balloon: the actions after a grab, then the main window unless the last one succeeded.
#include "actions/actions.h"
#include "actions/dispatch.h"
#include "settings/settings.h"
#include "shell/balloon.h"
#include "shell/main_window.h"

#include <windows.h>

int CaptureActionsRunning = 0;

int RunActionsWithNotice(int (*run)(void* context), void* context)
{
    ++CaptureActionsRunning;
    ClearActionNotice();
    const int result = run(context);
    ShowActionNotice();
    --CaptureActionsRunning;
    return result;
}

static int DispatchAfterCapture(void* letter)
{
    return DispatchCaptureActions(CaptureActions, Settings.OptDefAct, *static_cast<const char*>(letter));
}

void RunCaptureAction(char letter)
{
    if (RunActionsWithNotice(DispatchAfterCapture, &letter) != 0)
        ShowWindow(MainWindowHandle(), SW_SHOW);
}
