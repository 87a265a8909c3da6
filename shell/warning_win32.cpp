// The Win32 warning sink: a message box with caption "Pictrove", the warning icon and an OK button.
#include "shell/warning.h"

#include <windows.h>

#include "shell/main_window.h"

// While the main window shows, the box belongs to what the user is looking at (the main window, or
// a dialog of it): it gets no taskbar button of its own and the window behind waits for its answer.
static HWND WarningOwner()
{
    HWND main = MainWindowHandle();
    if (main == NULL || !IsWindowVisible(main))
        return NULL;
    HWND popup = GetLastActivePopup(main);
    return popup != NULL && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : main;
}

static void MessageBoxSink(const char* text)
{
    MessageBoxA(WarningOwner(), text, "Pictrove", MB_ICONWARNING | MB_OK);
}

WarningSinkProc WarningSink = MessageBoxSink;
