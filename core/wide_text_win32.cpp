// The conversions of the program's texts to and from UTF-16, through the process code page.
#include "core/wide_text.h"

#include <windows.h>

bool ToWideText(const char* text, wchar_t* out, int outUnits)
{
    if (outUnits <= 0)
        return false;
    // MB_ERR_INVALID_CHARS: a broken name must not turn into another file's name.
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, out, outUnits) == 0) {
        out[0] = L'\0';
        return false;
    }
    return true;
}

bool FromWideText(const wchar_t* text, char* out, int outSize)
{
    if (outSize <= 0)
        return false;
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, out, outSize, NULL, NULL) == 0) {
        out[0] = '\0';
        return false;
    }
    return true;
}
