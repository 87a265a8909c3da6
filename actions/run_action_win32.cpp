// RunCaptureAction: the actions after a grab, then the main window unless the last one succeeded.
#include "actions/actions.h"
#include "actions/dispatch.h"
#include "settings/settings.h"
#include "shell/main_window.h"

#include <windows.h>

void RunCaptureAction(char letter)
{
    if (DispatchCaptureActions(CaptureActions, Settings.OptDefAct, letter) != 0)
        ShowWindow(MainWindowHandle(), SW_SHOW);
}
