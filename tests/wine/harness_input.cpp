// Injected input reaches a window of the virtual desktop: global hot-keys, mouse clicks and drags, typed letters.
#include "tests/wine/support/wine_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What the fixture window has received.
struct Received {
    int hotKeys = 0;
    WPARAM hotKeyId = 0;
    LPARAM hotKeyParam = 0;
    std::vector<POINT> downs, ups, dragMoves;   // client coordinates
    std::string chars;
};

// Windows runs a window procedure on the thread that created the window, so FixtureProc fills
// these records on the test's own thread while it pumps messages, and no lock is needed.
Received Seen[2];   // one record per fixture window (user data holds the index)

LRESULT CALLBACK FixtureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The user data is 0 until Open sets it, so messages that arrive during creation are looked up
    // under record 0, even for the second window.
    Received& seen = Seen[GetWindowLongPtrA(window, GWLP_USERDATA)];
    // Client coordinates are signed: with the mouse captured, a pointer left of or above the
    // window gives negative values. LOWORD alone would turn -1 into 65535; the cast to short
    // restores it.
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_HOTKEY:
        ++seen.hotKeys;
        seen.hotKeyId = wParam;
        seen.hotKeyParam = lParam;
        return 0;
    case WM_LBUTTONDOWN:
        seen.downs.push_back(at);
        // Capture keeps the moves and the button-up coming to this window if the pointer leaves it
        // while the button is down.
        SetCapture(window);
        return 0;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON) seen.dragMoves.push_back(at);
        return 0;
    case WM_LBUTTONUP:
        seen.ups.push_back(at);
        ReleaseCapture();
        return 0;
    case WM_CHAR:
        seen.chars += static_cast<char>(wParam);
        return 0;
    // The class has no background brush, so the colour has to be painted here.
    // ScreenshotShowsTheDesktopAsItIs looks for exactly this colour, as 0x0080FF. Returning 1
    // tells Windows that the background is done.
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class InjectedInput : public ::testing::Test {
protected:
    // Windows that TearDown still has to destroy. A test that destroys one itself must set its
    // slot back to null.
    HWND windows[2] = {};

    static void SetUpTestSuite() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FixtureProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "HarnessFixtureWnd";
        RegisterClassA(&wc);
    }

    // A borderless topmost window: its client area is its window rectangle.
    HWND Open(int index, int x, int y, int width, int height) {
        Seen[index] = Received();
        HWND window = CreateWindowExA(WS_EX_TOPMOST, "HarnessFixtureWnd", "Harness fixture", WS_POPUP | WS_VISIBLE,
                                      x, y, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The index is stored before the messages are pumped below, so input handled from then on
        // goes to the right record.
        SetWindowLongPtrA(window, GWLP_USERDATA, index);
        windows[index] = window;
        UpdateWindow(window);
        wt::PumpMessages();
        return window;
    }

    void TearDown() override {
        for (HWND& window : windows) {
            if (window) DestroyWindow(window);
            window = nullptr;
        }
        wt::PumpMessages();
    }
};

struct HotKeyCase {
    const char* name;
    UINT modifiers;   // MOD_... flags of the registration
    UINT vk;
    bool visible;     // whether the registering window is shown
};

// Each case registers the combination, checks that the bare key does not fire it, presses it with
// its modifiers, and unregisters it again.
TEST_F(InjectedInput, HotKeysFireFromSendInputWithTheirModifiers) {
    const HotKeyCase cases[] = {
        {"Print Screen", 0, VK_SNAPSHOT, true},
        {"Print Screen, window hidden", 0, VK_SNAPSHOT, false},
        {"Shift+F12", MOD_SHIFT, VK_F12, false},
        {"Alt+F12", MOD_ALT, VK_F12, false},
        {"Control+Q", MOD_CONTROL, 'Q', true},
    };
    // Pairs a registration flag with the key to press for it; the two sets of constants have
    // different values.
    const WORD modifierKeys[][2] = {{MOD_SHIFT, VK_SHIFT}, {MOD_CONTROL, VK_CONTROL}, {MOD_ALT, VK_MENU}};
    HWND window = Open(0, 200, 200, 100, 100);
    for (const HotKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Seen[0] = Received();
        // SW_SHOWNA shows the window without activating it.
        ShowWindow(window, c.visible ? SW_SHOWNA : SW_HIDE);
        ASSERT_FALSE(wt::HotKeyTaken(c.modifiers, c.vk));
        ASSERT_TRUE(RegisterHotKey(window, 111, c.modifiers, c.vk));
        EXPECT_TRUE(wt::HotKeyTaken(c.modifiers, c.vk));

        // The key without its modifiers is not the hot-key.
        if (c.modifiers) {
            wt::KeyPress(static_cast<WORD>(c.vk));
            wt::PumpFor(200);
            EXPECT_EQ(Seen[0].hotKeys, 0);
        }
        for (const auto& m : modifierKeys)
            if (c.modifiers & m[0]) wt::KeyDown(m[1]);
        wt::KeyPress(static_cast<WORD>(c.vk));
        // A modifier left down would change the key presses of the next case.
        for (const auto& m : modifierKeys)
            if (c.modifiers & m[0]) wt::KeyUp(m[1]);

        EXPECT_TRUE(wt::WaitFor([] { return Seen[0].hotKeys > 0; }, 3000));
        EXPECT_EQ(Seen[0].hotKeys, 1);
        EXPECT_EQ(Seen[0].hotKeyId, 111u);
        // WM_HOTKEY carries the modifier flags in the low word of lParam and the virtual key in
        // the high word: for Shift+F12 these are MOD_SHIFT and VK_F12.
        EXPECT_EQ(LOWORD(Seen[0].hotKeyParam), c.modifiers);
        EXPECT_EQ(HIWORD(Seen[0].hotKeyParam), c.vk);

        // The first two cases use the same key and the same id, so the combination must be free
        // again before the next round.
        UnregisterHotKey(window, 111);
        EXPECT_FALSE(wt::HotKeyTaken(c.modifiers, c.vk));
    }
}

struct ClickCase {
    const char* name;
    // Right and bottom are exclusive: {37, 53, 637, 453} is 600 by 400 pixels, and its last pixel
    // is 636,452, client point 599,399.
    RECT window;   // screen rectangle of the fixture window
    POINT screen;  // where the click lands
};

TEST_F(InjectedInput, ClicksArriveAtTheClientPointUnderTheCursor) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // The cases below have this screen size written into their coordinates.
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    const ClickCase cases[] = {
        {"top-left of an offset window", {37, 53, 637, 453}, {37, 53}},
        {"bottom-right of an offset window", {37, 53, 637, 453}, {636, 452}},
        {"inside an offset window", {37, 53, 637, 453}, {301, 222}},
        {"screen origin", {0, 0, 1024, 768}, {0, 0}},
        {"last screen pixel, over the taskbar", {0, 0, 1024, 768}, {1023, 767}},
        {"odd point of a full-screen window", {0, 0, 1024, 768}, {511, 383}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = Open(0, c.window.left, c.window.top, c.window.right - c.window.left,
                           c.window.bottom - c.window.top);
        ASSERT_TRUE(window);
        wt::Click(c.screen.x, c.screen.y);
        // The button-up is the last message of a click, so once it is there the button-down has
        // been recorded too.
        ASSERT_TRUE(wt::WaitFor([] { return !Seen[0].ups.empty(); }, 3000));
        ASSERT_EQ(Seen[0].downs.size(), 1u);
        EXPECT_EQ(Seen[0].downs[0].x, c.screen.x - c.window.left);
        EXPECT_EQ(Seen[0].downs[0].y, c.screen.y - c.window.top);
        EXPECT_EQ(Seen[0].ups[0].x, c.screen.x - c.window.left);
        EXPECT_EQ(Seen[0].ups[0].y, c.screen.y - c.window.top);
        DestroyWindow(window);
        windows[0] = nullptr;
    }
}

// Every column and every row is reachable: a diagonal sweep visits each x and each y once.
TEST(AbsoluteMouse, CursorLandsOnEveryColumnAndRow) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    int missed = 0;
    for (int x = 0; x < width; ++x) {
        // Integer division takes x = 0 to row 0 and the last column to the last row. On a screen
        // wider than high, y grows by at most 1 per column, so no row is skipped.
        int y = x * (height - 1) / (width - 1);
        if (!wt::MouseMove(x, y)) {
            POINT at = {};
            GetCursorPos(&at);
            ADD_FAILURE() << "aimed at " << x << "," << y << ", cursor at " << at.x << "," << at.y;
            // Five misses are enough to show a pattern; going on could add a failure for each
            // remaining column.
            if (++missed == 5) break;
        }
    }
}

TEST_F(InjectedInput, DragReportsMovesWithTheButtonDownAndEndsWhereReleased) {
    Open(0, 100, 100, 500, 400);
    wt::Drag(110, 120, 590, 480);   // ends outside the window: the capture still reports it
    ASSERT_TRUE(wt::WaitFor([] { return !Seen[0].ups.empty(); }, 3000));
    ASSERT_EQ(Seen[0].downs.size(), 1u);
    // Screen point 110,120 minus the window origin 100,100.
    EXPECT_EQ(Seen[0].downs[0].x, 10);
    EXPECT_EQ(Seen[0].downs[0].y, 20);
    ASSERT_FALSE(Seen[0].dragMoves.empty());
    // The last move must already be at the release point: 590 - 100 = 490 and 480 - 100 = 380.
    EXPECT_EQ(Seen[0].dragMoves.back().x, 490);
    EXPECT_EQ(Seen[0].dragMoves.back().y, 380);
    EXPECT_EQ(Seen[0].ups[0].x, 490);
    EXPECT_EQ(Seen[0].ups[0].y, 380);
}

TEST_F(InjectedInput, LettersReachOnlyTheForegroundWindow) {
    HWND first = Open(0, 100, 100, 300, 200);
    HWND second = Open(1, 500, 100, 300, 200);
    for (int round = 0; round < 2; ++round) {
        HWND target = round == 0 ? first : second;
        int other = round == 0 ? 1 : 0;
        SCOPED_TRACE(round == 0 ? "first window" : "second window");
        Seen[0].chars.clear();
        Seen[1].chars.clear();
        ASSERT_TRUE(SetForegroundWindow(target));
        SetFocus(target);
        ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == target; }, 3000));
        wt::TypeText("pcesa A!");
        Received& seen = Seen[round];
        EXPECT_TRUE(wt::WaitFor([&] { return seen.chars.size() >= 8; }, 3000));
        EXPECT_EQ(seen.chars, "pcesa A!");
        // Gives a stray letter time to arrive before the other window's record is checked for
        // being empty.
        wt::PumpFor(100);
        EXPECT_EQ(Seen[other].chars, "");
    }
}

// Gives an empty vector when the file cannot be opened; the callers' size checks then fail with
// the path.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    unsigned char block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
    fclose(file);
    return bytes;
}

// No bounds check: the caller makes sure that four bytes exist at this offset. The top byte is
// made unsigned first, because shifting a value of 0x80 or more by 24 would overflow int.
unsigned Le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (unsigned(b[at + 3]) << 24);
}
unsigned Be32(const std::vector<unsigned char>& b, size_t at) {
    return (unsigned(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The harness answers a screenshot request with what is on the virtual desktop.
TEST_F(InjectedInput, ScreenshotShowsTheDesktopAsItIs) {
    const char* folder = getenv("PICTROVE_SHOT_DIR");
    ASSERT_TRUE(folder != nullptr) << "run through tools/wine/run-wine-test";
    Open(0, 100, 150, 300, 200);   // filled with RGB(0, 128, 255)
    wt::PumpFor(200);

    std::string bmpPath = std::string(folder) + "\\harness_input_desktop.bmp";
    // A picture left by an earlier run must not pass for the new one.
    DeleteFileA(bmpPath.c_str());
    ASSERT_TRUE(wt::TakeScreenshot("harness_input_desktop.bmp"));
    std::vector<unsigned char> bmp = ReadFile(bmpPath);
    // 54 bytes are the 14-byte file header and the 40-byte info header, which hold the fields read
    // below.
    ASSERT_GE(bmp.size(), 54u) << bmpPath;
    ASSERT_EQ(bmp[0], 'B');
    ASSERT_EQ(bmp[1], 'M');
    ASSERT_EQ(Le32(bmp, 18), 1024u);
    ASSERT_EQ(Le32(bmp, 22), 768u);   // positive: bottom-up rows
    ASSERT_EQ(bmp[28] | (bmp[29] << 8), 24);
    // A row of 1024 * 3 = 3072 bytes is already a multiple of 4, so the rows have no padding.
    size_t bits = Le32(bmp, 10), stride = 1024 * 3;
    ASSERT_GE(bmp.size(), bits + stride * 768);
    auto pixel = [&](int x, int y) {   // as 0xRRGGBB
        // Rows are stored bottom-up, so screen row 0 is file row 767; the bytes of a pixel are
        // blue, green, red.
        size_t at = bits + (767 - y) * stride + x * 3;
        return (bmp[at + 2] << 16) | (bmp[at + 1] << 8) | bmp[at];
    };
    // The window covers x 100 to 399 and y 150 to 349: two opposite corners and a point between
    // them. The points outside lie one pixel beyond each edge.
    const POINT inside[] = {{100, 150}, {399, 349}, {250, 250}};
    for (POINT p : inside) EXPECT_EQ(pixel(p.x, p.y), 0x0080FF) << p.x << "," << p.y;
    const POINT outside[] = {{99, 150}, {100, 149}, {400, 349}, {399, 350}};
    for (POINT p : outside) EXPECT_NE(pixel(p.x, p.y), 0x0080FF) << p.x << "," << p.y;

    // Without an extension the picture is a PNG of the whole desktop.
    std::string pngPath = std::string(folder) + "\\harness_input_desktop.png";
    DeleteFileA(pngPath.c_str());
    ASSERT_TRUE(wt::TakeScreenshot("harness_input_desktop"));
    std::vector<unsigned char> png = ReadFile(pngPath);
    // 24 bytes reach to the end of the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. PNG stores these numbers big-endian, hence Be32.
    ASSERT_GE(png.size(), 24u) << pngPath;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(memcmp(png.data(), signature, 8), 0);
    EXPECT_EQ(memcmp(png.data() + 12, "IHDR", 4), 0);
    EXPECT_EQ(Be32(png, 16), 1024u);
    EXPECT_EQ(Be32(png, 20), 768u);
}

}  // namespace
