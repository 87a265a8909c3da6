// Shared pieces of the capture tests under Wine: fixtures, screen reads, bitmap files, a Pictrove session.
#include "tests/wine/capture_common.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace ct {

// Base name without number or extension. Start writes it to the settings and SeriesFile builds
// names from it, but ClearSeriesFolder spells the folder out itself, so a change of folder must be
// made there too.
const char* const SeriesPath = "C:\\capture-tests\\shot";

// The image is indexed from the area's own top-left corner: for an area starting at (100, 50),
// screen pixel (100, 50) is At(0, 0). Screen coordinates fit At directly only when the area starts
// at (0, 0), as in ReadScreen.
ScreenImage ReadScreenArea(RECT area)
{
    ScreenImage image;
    image.width = area.right - area.left;
    image.height = area.bottom - area.top;
    image.bgra = wt::ScreenBytes(area);
    return image;
}

ScreenImage ReadScreen()
{
    return ReadScreenArea({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

// The rectangle is in image coordinates and is not clipped, so both images must cover it. Three
// bytes are compared per pixel because the fourth is unused. An empty rectangle gives 0.
int DifferingPixels(const ScreenImage& a, const ScreenImage& b, RECT area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (memcmp(a.At(x, y), b.At(x, y), 3) != 0)
                ++count;
    return count;
}

// Each channel wraps modulo 256. At (64, 10) red is 330 - 256 = 74, green is 30 + 40 = 70, and
// blue is 74 * 7 = 518, which wraps to 6. The x >> 6 term steps green by 40 every 64 columns.
void PatternColor(int x, int y, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    *red = uint8_t(x * 5 + y);
    *green = uint8_t(y * 3 + (x >> 6) * 40);
    *blue = uint8_t((x ^ y) * 7);
}

void PaintPattern(HWND window, POINT origin, bool neverBlack)
{
    PAINTSTRUCT paint;
    // BeginPaint marks the window's update region as painted; without this pair of calls Windows
    // would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 32 bits a row needs no padding, so rows follow each other at width * 4 bytes. The
            // bytes are blue, green, red, hence p[2] for red.
            uint8_t* p = &pixels[size_t(y * width + x) * 4];
            PatternColor(x + origin.x, y + origin.y, &p[2], &p[1], &p[0]);
            if (neverBlack)
                p[0] |= 1;
        }
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A negative height makes the rows top-down, matching the order in which the loop filled them.
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    // The bare header can stand in for a BITMAPINFO because an uncompressed 32-bit bitmap has no
    // colour table to read after it.
    SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels.data(),
                      reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    EndPaint(window, &paint);
}

static LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PaintPattern(window, POINT{0, 0}, false);
        return 0;
    }
    // Claims the erase as done, so nothing is drawn between the old content and the pattern.
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A class keeps the procedure and brush of its first registration, so each class name must always
// be passed with the same procedure.
static HWND ShowTopmost(const char* className, WNDPROC proc, DWORD style, const char* title, int left, int top,
                        int width, int height, HBRUSH background)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);   // fails harmlessly when already registered
    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, title, style, left, top, width, height,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Shown without activation, so the fixture does not take the keyboard focus from another
    // window.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    wt::PumpFor(300);
    return window;
}

HWND ShowPatternWindow()
{
    // A popup without a border has its client area at the window's corner, so placed at (0, 0) its
    // client pixels are screen pixels and PatternColor can be asked with screen coordinates.
    return ShowTopmost("CaptureTestPattern", PatternProc, WS_POPUP, "Capture test pattern", 0, 0,
                       GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr);
}

HWND ShowDialogWindow(int left, int top, int width, int height, HWND* button)
{
    HWND window = ShowTopmost("CaptureTestDialog", DefWindowProcA, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER,
                              "Capture test dialog", left, top, width, height, CreateSolidBrush(RGB(40, 160, 90)));
    *button = CreateWindowExA(0, "BUTTON", "Press me", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 30, 120, 40, window,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    // ShowTopmost pumped messages before the button existed, so the button needs its own time to
    // paint.
    wt::PumpFor(300);
    return window;
}

// The caller must make sure that four bytes exist from `at`. The casts come before the shifts so
// that a top byte of 128 or more does not overflow a signed int.
static uint32_t Le32(const std::vector<uint8_t>& d, size_t at)
{
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

// `ok` stays false on every early return, and some header fields may be filled by then, so callers
// test `ok` before using the rest.
BitmapFile ReadBitmapFile(const std::string& path)
{
    BitmapFile file;
    FILE* in = fopen(path.c_str(), "rb");
    if (!in)
        return file;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, in)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    fclose(in);
    // 54 bytes are the 14-byte file header plus the 40-byte info header; this check keeps all the
    // fixed offsets read below in range.
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M')
        return file;
    file.fileSize = Le32(data, 2);
    file.pixelOffset = Le32(data, 10);
    file.width = int32_t(Le32(data, 18));
    file.height = int32_t(Le32(data, 22));
    file.bits = uint16_t(data[28] | data[29] << 8);
    file.imageSize = Le32(data, 34);
    file.xPelsPerMeter = int32_t(Le32(data, 38));
    file.yPelsPerMeter = int32_t(Le32(data, 42));
    // Must come before the two assigns, whose iterators would otherwise run backwards or past the
    // end of the data.
    if (file.pixelOffset < 54 || file.pixelOffset > data.size())
        return file;
    file.palette.assign(data.begin() + 54, data.begin() + file.pixelOffset);
    file.pixels.assign(data.begin() + file.pixelOffset, data.end());
    // Only bottom-up files (positive height) pass. Rows are padded to four bytes: 5 pixels at 24
    // bits are 120 bits, (120 + 31) / 32 = 4 words, so 16 bytes a row.
    file.ok = file.width > 0 && file.height > 0 && file.pixels.size() >= size_t(file.Stride()) * file.height;
    return file;
}

// The screen image must cover the file's whole area at (left, top); nothing here checks that.
std::string CompareWithScreen(const BitmapFile& file, const ScreenImage& screen, int left, int top)
{
    char text[200];
    if (!file.ok || file.bits != 24)
        return "not a readable 24-bit bitmap file";
    for (int row = 0; row < file.height; ++row) {
        // File rows run bottom-up: with height 3, row 0 of the picture is the stored row 2.
        const uint8_t* line = &file.pixels[size_t(file.height - 1 - row) * file.Stride()];
        for (int column = 0; column < file.width; ++column) {
            const uint8_t* want = screen.At(left + column, top + row);
            const uint8_t* got = line + column * 3;
            if (memcmp(want, got, 3) != 0) {
                snprintf(text, sizeof text, "pixel %d,%d of the file (screen %d,%d): %02x%02x%02x, screen %02x%02x%02x",
                         column, row, left + column, top + row, got[2], got[1], got[0], want[2], want[1], want[0]);
                return text;
            }
        }
    }
    return "";
}

std::string SeriesFile(int number)
{
    char name[MAX_PATH];
    // Pads to four digits, so 7 gives shot0007.BMP; a larger number simply gets longer.
    snprintf(name, sizeof name, "%s%04d.BMP", SeriesPath, number);
    return name;
}

void ClearSeriesFolder()
{
    // Fails when the folder is already there, which is fine, so the result is ignored.
    CreateDirectoryA("C:\\capture-tests", nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("C:\\capture-tests\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // Skips "." and ".." along with real subfolders, whose contents stay. The search returns
        // bare names, so the folder is put in front again.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((std::string("C:\\capture-tests\\") + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SettledMove(int x, int y)
{
    wt::MouseMove(x, y);
    wt::PumpFor(200);
    // Late pointer events have arrived by now; one more move makes (x, y) the last one seen.
    wt::MouseMove(x, y == 0 ? 1 : y - 1);
    // The pointer was just moved one row off (down instead of up at y = 0), so this is a real
    // change of position.
    wt::MouseMove(x, y);
    wt::PumpFor(200);
}

void SettledDrag(int x1, int y1, int x2, int y2)
{
    SettledMove(x1, y1);
    wt::MouseDown(x1, y1);
    // A stop halfway makes the drag pass through an intermediate point: from (100, 100) to (300,
    // 200) it goes by (200, 150).
    wt::MouseMove((x1 + x2) / 2, (y1 + y2) / 2);
    SettledMove(x2, y2);
    wt::MouseUp(x2, y2);
}

void SettledClick(int x, int y)
{
    SettledMove(x, y);
    wt::Click(x, y);
}

const char* CancelWayName(CancelWay way)
{
    switch (way) {
    case CancelWay::Escape: return "Escape";
    case CancelWay::AltF4: return "Alt+F4";
    case CancelWay::HotKeyAgain: return "the hot-key again";
    }
    return "";
}

// Only sends the keys; whether the overlay went away is for WaitOverlayClosed to tell.
void CancelOverlay(CancelWay way)
{
    switch (way) {
    case CancelWay::Escape: wt::KeyPress(VK_ESCAPE); break;
    case CancelWay::AltF4:
        // Alt held in the X server: a mouse event the overlay takes between Alt and F4 makes Wine
        // read the key state from X, where an Alt sent through SendInput alone is up.
        wt::XKey("keydown", "Alt_L");
        wt::KeyPress(VK_F4);
        // Alt must be released again, or it would modify the keys sent afterwards.
        wt::XKey("keyup", "Alt_L");
        break;
    case CancelWay::HotKeyAgain: wt::KeyPress(VK_SNAPSHOT); break;
    }
}

bool Session::Start(int captureMode, int defaultAction, int defaultColor, int monitorRow)
{
    wt::DeleteSettings();
    ClearSeriesFolder();
    const char* key = wt::SettingsKey;
    wt::WriteDword(HKEY_CURRENT_USER, key, "OptCapMode", DWORD(captureMode));
    wt::WriteDword(HKEY_CURRENT_USER, key, "OptDefAct", DWORD(defaultAction));
    wt::WriteDword(HKEY_CURRENT_USER, key, "OptDefCol", DWORD(defaultColor));
    wt::WriteDword(HKEY_CURRENT_USER, key, "OptMon", DWORD(monitorRow));
    wt::WriteDword(HKEY_CURRENT_USER, key, "OptStMin", 1);
    wt::WriteString(HKEY_CURRENT_USER, key, "EdtTmpPath", SeriesPath);
    // Written last, so an extra value with the same name as one above replaces it.
    for (const auto& value : extraSettings)
        wt::WriteDword(HKEY_CURRENT_USER, key, value.first.c_str(), value.second);
    for (const auto& value : extraTexts)
        wt::WriteString(HKEY_CURRENT_USER, key, value.first.c_str(), value.second.c_str());
    if (!wt::StartPictrove(&app))
        return false;
    // Ready for a capture once its hot-key (Print Screen alone) is registered.
    return wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000, 50);
}

HWND Session::OpenOverlay()
{
    // Forgets the handle of an earlier capture, so a failed wait cannot return it.
    overlay = nullptr;
    wt::KeyPress(VK_SNAPSHOT);
    wt::WaitFor([&] {
        overlay = wt::FindTopWindow(app.pid, "PictroveCaptureWnd", "Pictrove Capture Window");
        return overlay && IsWindowVisible(overlay) && GetForegroundWindow() == overlay;
    }, 10000, 20);
    // The wait's result is not used; this decides instead. A window found without the keyboard
    // gives nullptr, yet `overlay` keeps it, so WaitOverlayClosed can still follow it.
    if (overlay && GetForegroundWindow() != overlay)
        return nullptr;
    wt::PumpFor(200);   // let it paint the frozen image
    return overlay;
}

bool Session::WaitOverlayClosed(DWORD timeoutMs)
{
    // An overlay that was never found counts as closed.
    return wt::WaitFor([&] { return !overlay || !IsWindow(overlay); }, timeoutMs, 20);
}

bool Session::MainWindowVisible() const
{
    return app.main && IsWindowVisible(app.main);
}

bool Session::Quit()
{
    if (!app.main)
        return false;
    // Quitting with a capture asks whether it may be lost; the answer here is OK.
    PostMessageA(app.main, WM_COMMAND, MAKEWPARAM(1003, 0), 0);
    // Posting rather than sending keeps the test from blocking while a message box is open. Each
    // round answers any visible dialog of the process, then checks with a zero timeout whether the
    // process has ended.
    const bool ended = wt::WaitFor([&] {
        for (HWND box : wt::TopWindowsOf(app.pid))
            if (box != app.main && wt::ClassOf(box) == "#32770" && IsWindowVisible(box) && GetDlgItem(box, IDOK))
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(box, IDOK)));
        return WaitForSingleObject(app.process, 0) == WAIT_OBJECT_0;
    }, 15000, 100);
    // Runs whether or not the process ended, and only after the last use of its handle. The
    // destructor calls wt::Close again on the same App, so that must stay harmless.
    wt::Close(&app);
    return ended;
}

void Session::End()
{
    wt::Close(&app);
}

BitmapFile SavedSeriesFile(Session& session, int number)
{
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
    // failure the read still runs and gives a file with `ok` false.
    EXPECT_TRUE(session.WaitOverlayClosed());
    const std::string path = SeriesFile(number);
    EXPECT_TRUE(wt::WaitFor([&] { return FileExists(path); }, 10000, 50)) << path;
    // The file exists as soon as it is created, possibly before its contents are complete, so give
    // the writer time to finish.
    wt::PumpFor(300);
    return ReadBitmapFile(path);
}

// The area's corner is used directly as an index into `screen`, so that image must start at screen
// (0, 0), as ReadScreen's does.
void ExpectGrab(const BitmapFile& file, const ScreenImage& screen, RECT area)
{
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.width, area.right - area.left);
    EXPECT_EQ(file.height, area.bottom - area.top);
    // Pixels are compared only when the size matches, so an oversized file cannot lead the
    // comparison outside the area.
    if (file.width == area.right - area.left && file.height == area.bottom - area.top) {
        EXPECT_EQ(CompareWithScreen(file, screen, area.left, area.top), "");
    }
}

}  // namespace ct
