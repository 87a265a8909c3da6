// The count of the program's open dialogs and message boxes, and the procedures that run them.
#include "actions/own_dialogs.h"

#include "actions/shell_link.h"
#include "actions/window_place.h"

// Only the user-interface thread runs dialogs, so a plain count will do.
static int OpenDialogs = 0;

bool OwnDialogOpen()
{
    return OpenDialogs > 0;
}

void OwnDialogOpened()
{
    ++OpenDialogs;
}

void OwnDialogClosed()
{
    if (OpenDialogs > 0)
        --OpenDialogs;
}

int RunOwnMessageBox(HWND owner, const char* text, UINT type)
{
    // An owned box opens over its owner; one of its own would open on the primary monitor, not on
    // the one the user is at.
    const bool placed = owner == NULL || !IsWindowVisible(owner);
    if (placed)
        PlaceNextBoxOnPointerMonitor();
    OwnDialogOpened();
    int answer = MessageBoxA(owner, text, "Pictrove", type);
    OwnDialogClosed();
    if (placed)
        ForgetBoxPlacement();
    return answer;
}

INT_PTR RunOwnDialog(int id, HWND owner, DLGPROC proc, LPARAM param)
{
    OwnDialogOpened();
    INT_PTR result = DialogBoxParamA(ShellLink.instance, MAKEINTRESOURCEA(id), owner, proc, param);
    OwnDialogClosed();
    return result;
}
