// The Win32 reporting platform: the system's texts for its error codes (FormatMessageA); the shell installs the message box.
#include "core/report.h"

#include <windows.h>

#include <cstdio>

// Nothing is shown until the shell has installed its message box at start-up.
WarningSinkProc WarningSink = nullptr;

static void SystemErrorText(uint32_t code, char* text, uint32_t size)
{
    if (size == 0)
        return;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0,
                                  text, size, NULL);
    // The system's texts end in a line break, and a few hold more; the message shows one line.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        --length;
    if (length == 0) {
        std::snprintf(text, size, "Error %lu.", static_cast<unsigned long>(code));
        return;
    }
    text[length] = '\0';
    for (DWORD i = 0; i < length; ++i)
        if (text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
}

SystemErrorTextProc DescribeSystemError = SystemErrorText;
