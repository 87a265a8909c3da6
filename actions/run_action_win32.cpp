// Runs of actions with their notice: the actions after a grab, then the main window unless the last one succeeded.
#include "actions/action_notice.h"
#include "actions/actions.h"
#include "actions/dispatch.h"
#include "actions/shell_link.h"
#include "settings/settings.h"

#include <windows.h>

#include <cstring>

int CaptureActionsRunning = 0;

// The em dash of the "Saved" line as this system's code page writes it (0x97 in Windows-1252);
// a plain dash where the code page has none.
static void ChooseNoticeDash()
{
    const WCHAR dash = 0x2014;
    char bytes[sizeof NoticeDash];
    BOOL replaced = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &dash, 1, bytes, sizeof bytes - 1, NULL, &replaced);
    // UTF-8 has every character and takes no question whether one was replaced.
    if (length == 0 && GetACP() == CP_UTF8)
        length = WideCharToMultiByte(CP_UTF8, 0, &dash, 1, bytes, sizeof bytes - 1, NULL, NULL);
    if (length > 0 && !replaced) {
        bytes[length] = '\0';
        std::memcpy(NoticeDash, bytes, sizeof bytes);
    }
}

// The notice of the run just ended, to the shell's balloon.
static void ShowNotice()
{
    static bool dashChosen = false;
    if (!dashChosen) {
        ChooseNoticeDash();
        dashChosen = true;
    }
    char text[NoticeTextSize];
    ComposeActionNotice(text, sizeof text);
    ShellLink.showNotice(text, ActionNoticeFile());
}

int RunActionsWithNotice(int (*run)(void* context), void* context)
{
    ++CaptureActionsRunning;
    ClearActionNotice();
    const int result = run(context);
    ShowNotice();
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
        ShellLink.showMainWindow(true);
}
