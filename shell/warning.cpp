// ShowWarning: formats the message safely and passes it to the installed sink.
#include "shell/warning.h"

#include <cstdarg>
#include <cstdio>

void ShowWarning(const char* format, ...)
{
    char text[WarningTextSize];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A formatting error leaves the buffer undefined; show an empty text rather than garbage.
    if (length < 0)
        text[0] = '\0';
    if (WarningSink != nullptr)
        WarningSink(text);
}
