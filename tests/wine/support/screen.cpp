// What is on the screen: the pixels of a window's rectangle, a font with Times New Roman's metrics, the CJK font.
#include "tests/wine/support/wine_support.h"

namespace wt {

// Counts exact matches only; RGB() leaves the top byte zero, so `colour` must have it zero too.
int ScreenPixels::Count(COLORREF colour) const {
    int count = 0;
    for (COLORREF c : colours) count += c == colour;
    return count;
}

// Copies the screen, so whatever covers the area is included. Rows run from the top, four bytes a
// pixel in the order blue, green, red, unused: a 3 by 2 area gives 24 bytes.
std::vector<uint8_t> ScreenBytes(RECT area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    std::vector<uint8_t> bytes(size_t(width) * height * 4, 0);
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GetDIBits needs the bitmap out of any device context, so it is deselected first.
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;  // top-down
    header.biPlanes = 1;
    header.biBitCount = 32;
    GetDIBits(memory, bitmap, 0, UINT(height), bytes.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return bytes;
}

// Row by row from the top left, so pixel (x, y) is colours[y * width + x]: in a window 100 wide,
// (3, 2) is at 203.
ScreenPixels ScreenPixelsOf(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    ScreenPixels pixels;
    pixels.width = box.right - box.left;
    pixels.height = box.bottom - box.top;
    const std::vector<uint8_t> bytes = ScreenBytes(box);
    // Bytes 10, 20, 30, 0 become RGB(30, 20, 10).
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
        pixels.colours.push_back(RGB(bytes[at + 2], bytes[at + 1], bytes[at]));
    return pixels;
}

namespace {
const char FontSubstitutesKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

int CALLBACK NoteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, since one match is enough.
    return 0;
}

// Whether GDI knows a font family of this face name.
bool HasFontFamily(const char* face) {
    LOGFONTA wanted = {};
    // Matches the face in every character set.
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, face);
    bool found = false;
    HDC screen = GetDC(NULL);
    EnumFontFamiliesExA(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(NULL, screen);
    return found;
}
}  // namespace

// The substitution is written only when the font is there, and stays in the registry for the whole
// machine until DropTimesCompatibleFont removes it.
bool UseTimesCompatibleFont() {
    const bool found = HasFontFamily("Nimbus Roman");
    if (found) WriteString(HKEY_LOCAL_MACHINE, FontSubstitutesKey, "Times New Roman", "Nimbus Roman");
    return found;
}

bool HasCjkFont() {
    return HasFontFamily("WenQuanYi Micro Hei");
}

// Does nothing when the key or the value is absent, so it can be called without
// UseTimesCompatibleFont having succeeded.
void DropTimesCompatibleFont() {
    HKEY substitutes;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, FontSubstitutesKey, &substitutes) == ERROR_SUCCESS) {
        RegDeleteValueA(substitutes, "Times New Roman");
        RegCloseKey(substitutes);
    }
}

}  // namespace wt
