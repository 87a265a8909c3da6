// Fonts in the face that the dialogs' "MS Shell Dlg 2" came out as on this system.
#include "shell/dialog_font.h"

HFONT CreateDialogFaceFont(HWND dialog, int height, int weight)
{
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(font.lfFaceName, L"MS Shell Dlg 2");
    HFONT dialogFont = dialog ? (HFONT)SendMessageW(dialog, WM_GETFONT, 0, 0) : NULL;
    if (dialogFont) {
        HDC screen = GetDC(NULL);
        HGDIOBJ old = SelectObject(screen, dialogFont);
        WCHAR face[LF_FACESIZE] = L"";
        if (GetTextFaceW(screen, LF_FACESIZE, face) > 0)
            lstrcpyW(font.lfFaceName, face);
        SelectObject(screen, old);
        ReleaseDC(NULL, screen);
    }
    return CreateFontIndirectW(&font);
}
