// Wine-side tests of the adjust dialog: opening size and zoom, wheel, colour depth, crop lines, band, OK and Cancel, remembered size.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/support/wine_support.h"

namespace {

enum {
    PreviewId = 1005, AdjustId = 1006, ColorModeId = 1058, DimensionsId = 1059,
    ZoomId = 1012, DepthId = 1013, CropId = 1014, PercentId = 1057,
};
const char AdjustCaption[] = "Adjust image properties";

class AdjustTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        wt::Close(&app);
        wt::DeleteSettings();
    }

    // A fresh hive with no default action and the main window showing after a capture.
    void Start(DWORD captureMode, DWORD width = 0, DWORD height = 0, DWORD maximised = 0)
    {
        wt::DeleteSettings();
        HKEY root = HKEY_CURRENT_USER;
        wt::WriteDword(root, wt::SettingsKey, "OptDefAct", 0);
        wt::WriteDword(root, wt::SettingsKey, "OptCapMode", captureMode);
        wt::WriteDword(root, wt::SettingsKey, "OptAHide", 0);
        wt::WriteDword(root, wt::SettingsKey, "OptDefCol", 0);
        wt::WriteDword(root, wt::SettingsKey, "OptStMin", 1);
        if (width) {
            wt::WriteDword(root, wt::SettingsKey, "AdjWndWdt", width);
            wt::WriteDword(root, wt::SettingsKey, "AdjWndHgt", height);
            wt::WriteDword(root, wt::SettingsKey, "AdjWndMax", maximised);
        }
        ASSERT_TRUE(wt::StartPictrove(&app));
        ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
    }
    // Whole-screen capture: the main window opens on the Actions page since no action ran.
    void CaptureScreen()
    {
        wt::KeyPress(VK_SNAPSHOT);
        ASSERT_TRUE(WaitCaptureShown());
    }
    // Rectangle capture dragged from (x1, y1) to (x2, y2), with no action letter.
    void CaptureRectangle(int x1, int y1, int x2, int y2)
    {
        acttest::CaptureRectangle(0, x1, y1, x2, y2);
        ASSERT_TRUE(WaitCaptureShown());
    }
    bool WaitCaptureShown()
    {
        return wt::WaitFor([&] { return IsWindowVisible(app.main) && Page() && PageText(DimensionsId) != "-"; }, 10000);
    }
    HWND Page()
    {
        for (HWND child = GetWindow(app.main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgItem(child, PreviewId))
                return child;
        return nullptr;
    }
    std::string PageText(int id) { return wt::TextOf(GetDlgItem(Page(), id)); }

    // "&Quit" with a capture held asks the discard question first; it is answered with OK.
    bool QuitAnswering()
    {
        PostMessageA(app.main, WM_COMMAND, 1003, 0);
        HWND box = nullptr;
        wt::WaitFor([&] {
            for (HWND window : wt::TopWindowsOf(app.pid))
                if (window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770")
                    box = window;
            return box != nullptr;
        }, 10000);
        if (box)
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        return wt::WaitExit(app, 10000, nullptr);
    }

    // Presses "A&djust" and waits for the dialog with its first paint done.
    HWND OpenAdjust()
    {
        PostMessageA(GetDlgItem(Page(), AdjustId), BM_CLICK, 0, 0);
        HWND dialog = wt::WaitTopWindow(app.pid, "#32770", AdjustCaption, 10000);
        if (dialog)
            wt::WaitFor([&] { return IsWindowVisible(dialog) && Text(dialog, DimensionsId) != "100 x 100"; }, 5000);
        wt::PumpFor(200);
        return dialog;
    }
    static std::string Text(HWND dialog, int id) { return wt::TextOf(GetDlgItem(dialog, id)); }
    static int ZoomPos(HWND dialog) { return static_cast<int>(SendMessageA(GetDlgItem(dialog, ZoomId), TBM_GETPOS, 0, 0)); }
    // Ends the dialog with a button and waits until it is gone.
    static void Close(HWND dialog, int id)
    {
        PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        wt::WaitFor([&] { return !IsWindow(dialog); }, 10000);
    }
    // Presses a dialog button that keeps the dialog open and waits until the press is handled.
    static void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    wt::App app;
};

HWND ViewOf(HWND dialog)
{
    return FindWindowExA(dialog, NULL, "PictroveDisplayWnd", NULL);
}

// Where a picture smaller than the view's area lies on the screen: the view centres it in the
// area of client size less 4.
struct Placement {
    int left, top;       // screen point of the first image pixel
    int clientWidth, clientHeight;
};

Placement CentredPicture(HWND view, int drawWidth, int drawHeight)
{
    RECT client;
    GetClientRect(view, &client);
    POINT origin = {0, 0};
    ClientToScreen(view, &origin);
    Placement p;
    p.clientWidth = client.right;
    p.clientHeight = client.bottom;
    p.left = origin.x + (client.right - 4 - drawWidth) / 2;
    p.top = origin.y + (client.bottom - 4 - drawHeight) / 2;
    return p;
}

// Pure blue screen pixels in a column between two rows: the dotted line's dots.
int BluePixelsInColumn(int x, int top, int bottom)
{
    HDC screen = GetDC(NULL);
    int count = 0;
    for (int y = top; y < bottom; ++y)
        if (GetPixel(screen, x, y) == RGB(0, 0, 255))
            ++count;
    ReleaseDC(NULL, screen);
    return count;
}

// The screen pixels of a window's rectangle, as BitBlt of the screen gives them.
std::vector<DWORD> PixelsOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {sizeof header, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(size_t(width) * size_t(height));
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return pixels;
}

// A turn of the mouse wheel by `delta` (120 a notch, positive away from the user).
void TurnWheel(int delta)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &input, sizeof input);
}

std::string SizeText(int width, int height)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d x %d", width, height);
    return text;
}

TEST_F(AdjustTest, OpensCentredWithTheCaptureAtTheZoomThatFits)
{
    Start(2);
    CaptureScreen();
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    RECT outer;
    GetWindowRect(dialog, &outer);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(outer.right - outer.left, 440);
    EXPECT_EQ(outer.bottom - outer.top, 320);
    EXPECT_EQ(outer.left, (screenWidth - 440) / 2);
    EXPECT_EQ(outer.top, (screenHeight - 320) / 2);
    EXPECT_FALSE(IsZoomed(dialog));
    EXPECT_EQ(Text(dialog, DimensionsId), SizeText(screenWidth, screenHeight));

    // The whole screen does not fit the view even at 25 %, which is where it opens.
    EXPECT_EQ(ZoomPos(dialog), 0);
    EXPECT_EQ(Text(dialog, PercentId), "25 %");

    // Five depths, "Original" not among them, the capture's own selected.
    HWND depth = GetDlgItem(dialog, DepthId);
    ASSERT_EQ(SendMessageA(depth, CB_GETCOUNT, 0, 0), 5);
    const wchar_t* names[5] = {L"Grayscale", L"1 Bit", L"4 Bit", L"8 Bit", L"24 Bit"};
    for (int i = 0; i < 5; ++i) {
        wchar_t name[32] = {};
        SendMessageW(depth, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
        EXPECT_STREQ(name, names[i]);
    }
    EXPECT_EQ(SendMessageA(depth, CB_GETCURSEL, 0, 0), 4);
    wt::TakeScreenshot("adjust_dialog_screen");

    // A view client area of the template's size and no less: the view replaced the placeholder.
    RECT client;
    GetClientRect(ViewOf(dialog), &client);
    EXPECT_GT(client.right, 200);
    EXPECT_GT(client.bottom, 150);
    Close(dialog, IDCANCEL);
}

TEST_F(AdjustTest, SmallCaptureOpensLargerAndTheWheelStepsWithinTheLimits)
{
    Start(0);
    CaptureRectangle(100, 100, 160, 150);
    std::string size = PageText(DimensionsId);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%d x %d", &width, &height), 2);
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    RECT client;
    GetClientRect(ViewOf(dialog), &client);
    // About 60 x 50 pixels in a view of roughly 280 x 230: 400 % fits, 800 % does not.
    ASSERT_LE(width * 4, client.right);
    ASSERT_LE(height * 4, client.bottom);
    ASSERT_GT(width * 8, client.right);
    EXPECT_EQ(ZoomPos(dialog), 4);
    EXPECT_EQ(Text(dialog, PercentId), "400 %");
    EXPECT_EQ(Text(dialog, DimensionsId), size);

    UINT wheel = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    struct { int delta, pos; const char* label; } turns[] = {
        {-120, 5, "800 %"}, {-120, 6, "1600 %"}, {-120, 6, "1600 %"}, {-1, 6, "1600 %"},
        {120, 5, "800 %"}, {0, 4, "400 %"}, {120, 3, "200 %"}, {120, 2, "100 %"}, {120, 1, "50 %"},
        {120, 0, "25 %"}, {120, 0, "25 %"}, {-120, 1, "50 %"},
    };
    for (const auto& turn : turns) {
        SendMessageA(dialog, wheel, static_cast<WPARAM>(turn.delta), 0);
        EXPECT_EQ(ZoomPos(dialog), turn.pos) << turn.delta;
        EXPECT_EQ(Text(dialog, PercentId), turn.label) << turn.delta;
    }
    Close(dialog, IDCANCEL);
}

// The mouse wheel as current Windows sends it (WM_MOUSEWHEEL to the control with the keyboard):
// one zoom step per notch, toward the user zooming in, within 25 % and 1600 %.
TEST_F(AdjustTest, TheMouseWheelZoomsWhicheverControlHasTheKeyboard)
{
    Start(0);
    CaptureRectangle(100, 100, 160, 150);
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000));
    RECT view;
    GetWindowRect(ViewOf(dialog), &view);
    wt::MouseMove((view.left + view.right) / 2, (view.top + view.bottom) / 2);
    const LRESULT depth = SendMessageA(GetDlgItem(dialog, DepthId), CB_GETCURSEL, 0, 0);

    // Tab order: OK, Cancel, the zoom slider, the colour list.
    struct { const char* control; int tabs, delta, pos; } const turns[] = {
        {"OK", 0, -120, 5}, {"OK", 0, -120, 6}, {"OK", 0, -120, 6}, {"OK", 0, 120, 5},
        {"the slider", 2, 120, 4}, {"the slider", 0, 240, 2}, {"the slider", 0, -120, 3},
        {"the colour list", 1, 120, 2}, {"the colour list", 0, 120, 1}, {"the colour list", 0, 120, 0},
        {"the colour list", 0, 120, 0}, {"the colour list", 0, -120, 1},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.control);
        for (int i = 0; i < turn.tabs; ++i)
            wt::KeyPress(VK_TAB);
        if (turn.tabs)
            wt::PumpFor(200);
        const int before = ZoomPos(dialog);
        TurnWheel(turn.delta);
        wt::WaitFor([&] { return ZoomPos(dialog) != before; }, 1500);
        wt::PumpFor(100);
        EXPECT_EQ(ZoomPos(dialog), turn.pos) << "by " << turn.delta << " from " << before;
        static const char* const labels[] = {"25 %", "50 %", "100 %", "200 %", "400 %", "800 %", "1600 %"};
        EXPECT_EQ(Text(dialog, PercentId), labels[turn.pos]);
    }
    EXPECT_EQ(wt::FocusOf(dialog), GetDlgItem(dialog, DepthId)) << "the turns above were taken with the list focused";
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, DepthId), CB_GETCURSEL, 0, 0), depth) << "the wheel changed no colour depth";
    Close(dialog, IDCANCEL);
}

// What the dialog shows after it grew is what it shows when painted afresh: no piece of the old
// "Adjust borders" frame stays in the gap around the view.
TEST_F(AdjustTest, GrowingLeavesNoPiecesOfTheOldFrame)
{
    Start(2, 440, 320, 0);
    CaptureScreen();
    const auto expectCleanAfter = [&](HWND dialog, const char* how) {
        SCOPED_TRACE(how);
        wt::PumpFor(600);
        const std::vector<DWORD> shown = PixelsOf(dialog);
        RedrawWindow(dialog, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        wt::PumpFor(600);
        const std::vector<DWORD> fresh = PixelsOf(dialog);
        ASSERT_EQ(shown.size(), fresh.size());
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            differing += shown[i] != fresh[i];
        EXPECT_EQ(differing, 0u) << "pixels that a fresh paint changed";
    };
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    SetWindowPos(dialog, NULL, 0, 0, 600, 460, SWP_NOMOVE | SWP_NOZORDER);
    expectCleanAfter(dialog, "resized");
    wt::TakeScreenshot("adjust_dialog_grown");
    ShowWindow(dialog, SW_MAXIMIZE);
    ASSERT_TRUE(wt::WaitFor([&] { return IsZoomed(dialog) != 0; }, 5000));
    expectCleanAfter(dialog, "maximised");
    Close(dialog, IDCANCEL);

    dialog = OpenAdjust();   // opens maximised now
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(wt::WaitFor([&] { return IsZoomed(dialog) != 0; }, 5000));
    expectCleanAfter(dialog, "opened maximised");
    wt::TakeScreenshot("adjust_dialog_opened_maximised");
    Close(dialog, IDCANCEL);
    ASSERT_TRUE(QuitAnswering());
}

TEST_F(AdjustTest, ColourDepthKeepsTheSizeAndOkKeepsTheMode)
{
    Start(2);
    CaptureScreen();
    std::string size = PageText(DimensionsId);
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    HWND depth = GetDlgItem(dialog, DepthId);
    SendMessageA(depth, CB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(DepthId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(depth));
    wt::PumpFor(200);
    EXPECT_EQ(Text(dialog, DimensionsId), size);
    EXPECT_EQ(ZoomPos(dialog), 0);
    Close(dialog, IDOK);
    EXPECT_EQ(PageText(ColorModeId), "Grayscale");
    EXPECT_EQ(PageText(DimensionsId), size);

    // Cancel after another change brings back the mode just kept.
    dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, DepthId), CB_GETCURSEL, 0, 0), 0);
    depth = GetDlgItem(dialog, DepthId);
    SendMessageA(depth, CB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(DepthId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(depth));
    Close(dialog, IDCANCEL);
    EXPECT_EQ(PageText(ColorModeId), "Grayscale");
}

TEST_F(AdjustTest, DraggedLineCropsAndCancelRestoresTheCommittedCapture)
{
    Start(0);
    CaptureRectangle(100, 100, 160, 150);
    std::string size = PageText(DimensionsId);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%d x %d", &width, &height), 2);
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(ZoomPos(dialog), 4);   // 400 %: every image pixel is 4 client pixels
    HWND view = ViewOf(dialog);
    Placement p = CentredPicture(view, width * 4, height * 4);
    int rightLine = p.left + width * 4;
    int middle = p.top + height * 2;
    POINT origin = {0, 0};
    ClientToScreen(view, &origin);
    wt::TakeScreenshot("adjust_dialog_lines");
    // The right line runs across the whole view, dotted blue; a column inside the picture has none.
    EXPECT_GT(BluePixelsInColumn(rightLine, origin.y, origin.y + p.clientHeight), p.clientHeight / 4);
    EXPECT_EQ(BluePixelsInColumn(rightLine - 9, p.top + 2, p.top + height * 4 - 2), 0);

    // Drag the right line 10 image pixels to the left.
    wt::MouseMove(rightLine, middle);
    wt::MouseDown(rightLine, middle);
    wt::MouseMove(rightLine - 20, middle);
    wt::PumpFor(100);
    wt::MouseMove(rightLine - 40, middle);
    wt::PumpFor(200);
    wt::MouseUp(rightLine - 40, middle);
    wt::PumpFor(200);
    EXPECT_EQ(Text(dialog, DimensionsId), SizeText(width - 10, height));
    // The line moved without a repaint: the old column is clean again, the new one dotted.
    EXPECT_LT(BluePixelsInColumn(rightLine, origin.y, origin.y + p.clientHeight), 3);
    EXPECT_GT(BluePixelsInColumn(rightLine - 40, origin.y, origin.y + p.clientHeight), p.clientHeight / 4);

    Press(dialog, CropId);
    EXPECT_EQ(Text(dialog, DimensionsId), SizeText(width - 10, height));
    Close(dialog, IDCANCEL);
    EXPECT_EQ(PageText(DimensionsId), size);
    EXPECT_EQ(PageText(ColorModeId), "24 Bit");
}

// While the dialog shows the capture, neither a new capture (the hot-key, also from the tray's
// "&Capture Now!") nor "&Quit Pictrove" may release it under the dialog.
TEST_F(AdjustTest, HotKeyAndQuitWaitUntilTheDialogHasEnded)
{
    Start(0);
    CaptureRectangle(100, 100, 160, 150);
    std::string size = PageText(DimensionsId);
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    PostMessageA(app.main, WM_HOTKEY, 111, 0);
    PostMessageA(app.main, WM_COMMAND, 1003, 0);
    wt::PumpFor(1000);
    EXPECT_EQ(FindWindowA("PictroveCaptureWnd", NULL), nullptr) << "no overlay opens";
    EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
    EXPECT_EQ(WaitForSingleObject(app.process, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the program runs on";
    EXPECT_EQ(Text(dialog, DimensionsId), size);
    Close(dialog, IDCANCEL);
    EXPECT_EQ(PageText(DimensionsId), size);
    EXPECT_TRUE(QuitAnswering());
}

TEST_F(AdjustTest, RubberBandSelectionZoomsToFitAndOkCrops)
{
    Start(0);
    CaptureRectangle(100, 100, 160, 150);
    std::string size = PageText(DimensionsId);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%d x %d", &width, &height), 2);
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    // Back to 100 % so that the band's pixels are easy to name.
    SendMessageA(GetDlgItem(dialog, ZoomId), TBM_SETPOS, TRUE, 2);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(ZoomId, 0), 0);
    wt::PumpFor(200);
    Placement p = CentredPicture(ViewOf(dialog), width, height);
    // From image point (10, 10) to (30, 25): 20 x 15 pixels.
    wt::MouseMove(p.left + 10, p.top + 10);
    wt::MouseDown(p.left + 10, p.top + 10);
    wt::MouseMove(p.left + 20, p.top + 18);
    wt::PumpFor(100);
    wt::MouseMove(p.left + 30, p.top + 25);
    wt::PumpFor(200);
    wt::MouseUp(p.left + 30, p.top + 25);
    wt::PumpFor(300);
    EXPECT_EQ(Text(dialog, DimensionsId), "20 x 15");
    // The largest step at which 20 x 15 fits the area.
    RECT client;
    GetClientRect(ViewOf(dialog), &client);
    int expected = 0;
    const int percent[7] = {25, 50, 100, 200, 400, 800, 1600};
    for (int i = 0; i < 7; ++i)
        if (20 * percent[i] <= (client.right - 4) * 100 && 15 * percent[i] <= (client.bottom - 4) * 100)
            expected = i;
    EXPECT_EQ(ZoomPos(dialog), expected);
    wt::TakeScreenshot("adjust_dialog_band_zoomed");
    Close(dialog, IDOK);
    EXPECT_EQ(PageText(DimensionsId), "20 x 15");
}

// A size stored on a larger screen, or one that is no size at all, opens the dialog inside the
// work area, its buttons in reach; the stored size changes only when the user resizes.
TEST_F(AdjustTest, StoredSizeOpensInsideTheWorkAreaAndStaysStored)
{
    const struct { DWORD width, height; } cases[] = {{3840, 2160}, {static_cast<DWORD>(-3000), 500}, {1600, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + " x " + std::to_string(c.height));
        Start(2, c.width, c.height);
        CaptureScreen();
        HWND dialog = OpenAdjust();
        ASSERT_TRUE(dialog);
        RECT work, outer, ok;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(dialog, &outer);
        GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
        EXPECT_GE(outer.left, work.left);
        EXPECT_GE(outer.top, work.top);
        EXPECT_LE(outer.right, work.right);
        EXPECT_LE(outer.bottom, work.bottom);
        EXPECT_GE(ok.left, work.left);
        EXPECT_LE(ok.right, work.right);
        if (c.width == 3840)
            wt::TakeScreenshot("adjust_dialog_clamped");
        Close(dialog, IDCANCEL);
        ASSERT_TRUE(QuitAnswering());
        EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndWdt").Dword(), c.width);
        EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndHgt").Dword(), c.height);
        wt::Close(&app);
    }
}

// Every control of the dialog lies whole inside its client area, and the view shows some picture.
void ExpectEveryControlInside(HWND dialog)
{
    RECT client;
    GetClientRect(dialog, &client);
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control))
            continue;
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(NULL, dialog, reinterpret_cast<POINT*>(&rect), 2);
        SCOPED_TRACE("control " + std::to_string(GetDlgCtrlID(control)) + " " + wt::ClassOf(control));
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom);
        EXPECT_GT(rect.right - rect.left, 0);
        EXPECT_GT(rect.bottom - rect.top, 0);
    }
    RECT view;
    GetClientRect(ViewOf(dialog), &view);
    EXPECT_GE(view.right, 32);
    EXPECT_GE(view.bottom, 32);
}

// A stored size too small for the controls opens the dialog at its smallest usable size, and no
// resize makes it smaller.
TEST_F(AdjustTest, TinySizeOpensWithEveryControlAndNoResizeGoesBelowIt)
{
    Start(2, 5, 5);
    CaptureScreen();
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    ExpectEveryControlInside(dialog);
    wt::TakeScreenshot("adjust_dialog_smallest");
    RECT opened;
    GetWindowRect(dialog, &opened);

    SetWindowPos(dialog, NULL, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER);   // as a resize would ask
    wt::PumpFor(300);
    RECT shrunk;
    GetWindowRect(dialog, &shrunk);
    EXPECT_EQ(opened.right - opened.left, shrunk.right - shrunk.left);
    EXPECT_EQ(opened.bottom - opened.top, shrunk.bottom - shrunk.top);
    ExpectEveryControlInside(dialog);
    Close(dialog, IDCANCEL);
    ASSERT_TRUE(QuitAnswering());
    // Nothing changed size, so the stored size is the one given.
    EXPECT_EQ(5u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndWdt").Dword());
    EXPECT_EQ(5u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndHgt").Dword());
}

TEST_F(AdjustTest, SizeAndMaximisedStateAreRemembered)
{
    Start(2);
    CaptureScreen();
    HWND dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND view = ViewOf(dialog);
    auto rightGap = [&](HWND control) {
        RECT client, rect;
        GetClientRect(dialog, &client);
        GetWindowRect(control, &rect);
        POINT corner = {rect.left, rect.top};
        ScreenToClient(dialog, &corner);
        return client.right - corner.x;
    };
    int okGap = rightGap(ok);
    RECT before;
    GetClientRect(view, &before);

    SetWindowPos(dialog, NULL, 0, 0, 560, 400, SWP_NOMOVE | SWP_NOZORDER);
    wt::PumpFor(300);
    EXPECT_EQ(rightGap(ok), okGap);
    EXPECT_EQ(rightGap(GetDlgItem(dialog, CropId)), okGap);
    RECT after;
    GetClientRect(view, &after);
    EXPECT_EQ(after.right - before.right, 120);
    EXPECT_EQ(after.bottom - before.bottom, 80);
    wt::TakeScreenshot("adjust_dialog_resized");

    ShowWindow(dialog, SW_MAXIMIZE);
    ASSERT_TRUE(wt::WaitFor([&] { return IsZoomed(dialog) != 0; }, 5000));
    wt::PumpFor(200);
    Close(dialog, IDCANCEL);

    // The next opening is maximised; restoring gives the size from before.
    dialog = OpenAdjust();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(wt::WaitFor([&] { return IsZoomed(dialog) != 0; }, 5000));
    wt::TakeScreenshot("adjust_dialog_maximised");
    ShowWindow(dialog, SW_RESTORE);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsZoomed(dialog); }, 5000));
    RECT outer;
    GetWindowRect(dialog, &outer);
    EXPECT_EQ(outer.right - outer.left, 560);
    EXPECT_EQ(outer.bottom - outer.top, 400);
    ShowWindow(dialog, SW_MAXIMIZE);
    ASSERT_TRUE(wt::WaitFor([&] { return IsZoomed(dialog) != 0; }, 5000));
    Close(dialog, IDCANCEL);

    ASSERT_TRUE(QuitAnswering());
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndWdt").Dword(), 560u);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndHgt").Dword(), 400u);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AdjWndMax").Dword(), 1u);
}

}  // namespace
