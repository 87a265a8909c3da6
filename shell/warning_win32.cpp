// The Win32 warning sink: a message box without owner, caption "Pictrove", warning icon, OK button.
#include "shell/warning.h"

#include <windows.h>

static void MessageBoxSink(const char* text)
{
    MessageBoxA(NULL, text, "Pictrove", MB_ICONWARNING | MB_OK);
}

WarningSinkProc WarningSink = MessageBoxSink;
