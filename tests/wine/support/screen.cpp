// What is on the screen: the pixels of a window's rectangle, a font with Times New Roman's metrics, a linked CJK font.
#include "tests/wine/support/wine_support.h"

namespace wt {

int ScreenPixels::Count(COLORREF colour) const {
    int count = 0;
    for (COLORREF c : colours) count += c == colour;
    return count;
}

ScreenPixels ScreenPixelsOf(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    ScreenPixels pixels;
    pixels.width = box.right - box.left;
    pixels.height = box.bottom - box.top;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, box.left, box.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = pixels.width;
    header.biHeight = -pixels.height;  // top-down
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::vector<DWORD> raw(static_cast<size_t>(pixels.width * pixels.height));
    GetDIBits(memory, bitmap, 0, pixels.height, raw.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    for (DWORD p : raw) pixels.colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

namespace {
const char FontSubstitutesKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

int CALLBACK NoteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}
}  // namespace

bool UseTimesCompatibleFont() {
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, "Nimbus Roman");
    bool found = false;
    HDC screen = GetDC(NULL);
    EnumFontFamiliesExA(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(NULL, screen);
    if (found) WriteString(HKEY_LOCAL_MACHINE, FontSubstitutesKey, "Times New Roman", "Nimbus Roman");
    return found;
}

namespace {
const char SystemLinkKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
const char* const LinkedFaces[] = {"Tahoma", "MS Shell Dlg 2"};
// The CJK faces of Windows that Wine's text layout (edit controls) falls back to by script.
const char* const CjkFaces[] = {"Microsoft YaHei", "Microsoft JhengHei", "SimSun", "MingLiU", "MS Gothic",
                                "MS UI Gothic", "MS Song", "Batang", "Gulim", "Meiryo", "Yu Gothic"};
}  // namespace

bool LinkCjkFont() {
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, "WenQuanYi Micro Hei");
    bool found = false;
    HDC screen = GetDC(NULL);
    EnumFontFamiliesExA(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(NULL, screen);
    if (!found)
        return false;
    // The Windows form: "file,face" lines; the file also where Windows keeps its fonts.
    CopyFileA("Z:\\usr\\share\\fonts\\truetype\\wqy\\wqy-microhei.ttc", "C:\\windows\\Fonts\\wqy-microhei.ttc", FALSE);
    static const char link[] = "wqy-microhei.ttc,WenQuanYi Micro Hei\0";
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, SystemLinkKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL))
        return false;
    for (const char* face : LinkedFaces)
        RegSetValueExA(key, face, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(link), sizeof link);
    RegCloseKey(key);
    for (const char* face : CjkFaces)
        WriteString(HKEY_LOCAL_MACHINE, FontSubstitutesKey, face, "WenQuanYi Micro Hei");
    return true;
}

void UnlinkCjkFont() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SystemLinkKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        for (const char* face : LinkedFaces)
            RegDeleteValueA(key, face);
        RegCloseKey(key);
    }
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, FontSubstitutesKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        for (const char* face : CjkFaces)
            RegDeleteValueA(key, face);
        RegCloseKey(key);
    }
}

void DropTimesCompatibleFont() {
    HKEY substitutes;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, FontSubstitutesKey, &substitutes) == ERROR_SUCCESS) {
        RegDeleteValueA(substitutes, "Times New Roman");
        RegCloseKey(substitutes);
    }
}

}  // namespace wt
