// Help requests of the main window and its pages, answered through WinHelpA and the help file.
#include "shell/help.h"

#include "shell/app.h"

static BYTE HelpOnControl;

void NoteContextHelpMode()
{
    HelpOnControl = 1;
}

void OnHelpRequest(HWND mainWindow, const HELPINFO* request)
{
    // The help file holds one pop-up topic per control, numbered by control id.
    if (HelpOnControl)
        WinHelpA(mainWindow, HelpPath, HELP_CONTEXTPOPUP, (ULONG_PTR)request->iCtrlId);
    else
        WinHelpA(mainWindow, HelpPath, HELP_FINDER, 0);
    HelpOnControl = 0;
}

void CloseHelp(HWND mainWindow)
{
    WinHelpA(mainWindow, HelpPath, HELP_QUIT, 0);
}
