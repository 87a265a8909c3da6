// MinGW's snprintf and vsnprintf for the program's link: its C99 formatter brings about 40 KB of
// printf and floating-point conversion code, where the program's conversions are FormatTextV's.
#include <cstdarg>
#include <cstddef>

#include "core/format_text.h"

extern "C" int __cdecl __mingw_vsnprintf(char* out, size_t size, const char* format, va_list args)
{
    return FormatTextV(out, size, format, args);
}

extern "C" int __cdecl __mingw_snprintf(char* out, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = FormatTextV(out, size, format, args);
    va_end(args);
    return length;
}
