// The one failure message box of the program: sprintf-style text shown with the warning icon.
#ifndef PICTROVE_WARNING_H
#define PICTROVE_WARNING_H

enum { WarningTextSize = 1024 };

// Receives every formatted warning text. On Win32 it shows a MessageBoxA; host builds record it.
typedef void (*WarningSinkProc)(const char* text);
extern WarningSinkProc WarningSink;

// Formats into a 1024-byte buffer (a longer text is cut, never overrun) and hands it to WarningSink.
void ShowWarning(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

#endif
