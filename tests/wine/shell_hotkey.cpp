// Wine-side tests of the capture hot-key: which key is held, pressing it, an empty or refused key.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

const char* const RefusedText = "The requested Hot-Key could not be set!\nPlease change it in the options dialog.";

void WriteHotKey(bool userDefined, DWORD value) {
    wt::DeleteSettings();
    if (userDefined) {
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptHotKey", 1);
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptHtKyVal", value);
    }
}

void PressChord(UINT modifiers, WORD vk) {
    const struct { UINT flag; WORD key; } mods[] = {{MOD_SHIFT, VK_SHIFT}, {MOD_CONTROL, VK_CONTROL}, {MOD_ALT, VK_MENU}};
    for (const auto& m : mods) if (modifiers & m.flag) wt::KeyDown(m.key);
    wt::KeyPress(vk);
    for (const auto& m : mods) if (modifiers & m.flag) wt::KeyUp(m.key);
}

class HotKey : public ::testing::Test {
protected:
    void TearDown() override { wt::Close(&app); }
    wt::App app;
};

struct Registered {
    const char* what;
    bool userDefined;
    DWORD value;
    UINT modifiers;
    WORD vk;
};

TEST_F(HotKey, SettingChoosesKeyAndPressingItHidesWindowThenOpensOverlay)
{
    const Registered rows[] = {
        {"default: Print Screen alone", false, 0, 0, VK_SNAPSHOT},
        {"user-defined Shift+F12", true, 0x17B, MOD_SHIFT, VK_F12},
        {"user-defined Alt+F12", true, 0x47B, MOD_ALT, VK_F12},
        {"user-defined Control+F12", true, 0x27B, MOD_CONTROL, VK_F12},
        {"extended-key flag dropped: F12 alone", true, 0x87B, 0, VK_F12},
    };
    for (const Registered& row : rows) {
        SCOPED_TRACE(row.what);
        WriteHotKey(row.userDefined, row.value);
        ASSERT_TRUE(StartReady(&app));
        EXPECT_TRUE(wt::HotKeyTaken(row.modifiers, row.vk));
        EXPECT_FALSE(WaitMessageBox(app.pid, app.main, 300)) << "no message when the key is free";
        ASSERT_TRUE(IsWindowVisible(app.main));

        PressChord(row.modifiers, row.vk);
        HWND overlay = WaitOverlay(app.pid, 3000);
        ASSERT_TRUE(overlay);
        EXPECT_FALSE(IsWindowVisible(app.main)) << "hidden before the overlay opened";
        // Pressed again while the overlay is open: it closes without a capture.
        PressChord(row.modifiers, row.vk);
        EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay) || !IsWindowVisible(overlay); }, 3000));
        EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000))
            << "no capture: the window that was showing comes back";

        QuitAndExpectZero(&app);
        EXPECT_FALSE(wt::HotKeyTaken(row.modifiers, row.vk)) << "released at the end";
    }
}

TEST_F(HotKey, EmptyUserDefinedKeyRegistersNoneWithoutMessage)
{
    const struct { const char* what; DWORD value; } rows[] = {
        {"emptied control", 0},
        {"modifiers but no key", 0x300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteHotKey(true, row.value);
        ASSERT_TRUE(StartReady(&app));
        EXPECT_FALSE(WaitMessageBox(app.pid, app.main, 500));
        EXPECT_FALSE(wt::HotKeyTaken(0, VK_SNAPSHOT)) << "not even the default key";
        wt::KeyPress(VK_SNAPSHOT);
        EXPECT_FALSE(WaitOverlay(app.pid, 500));
        // The tray menu's "&Capture Now!" still starts a capture.
        PostMessageA(app.main, WM_COMMAND, NewId, 0);
        HWND overlay = WaitOverlay(app.pid, 3000);
        EXPECT_TRUE(overlay);
        if (overlay) PostMessageA(app.main, WM_HOTKEY, 0, 0);
        EXPECT_TRUE(wt::WaitFor([&] { return !WaitOverlay(app.pid, 0); }, 3000));
        QuitAndExpectZero(&app);
    }
}

TEST_F(HotKey, KeyHeldByAnotherProgramIsReportedAndKept)
{
    // The test itself holds Shift+F12, as another program would.
    ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_SHIFT, VK_F12));
    WriteHotKey(true, 0x17B);
    // The message comes during start-up, before it is ready.
    ASSERT_TRUE(StartHeldUpByMessage(&app));

    HWND box = WaitMessageBox(app.pid, app.main, 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ("Pictrove", wt::TextOf(box));
    EXPECT_EQ(RefusedText, MessageBoxText(box));
    EXPECT_EQ(app.main, GetWindow(box, GW_OWNER)) << "owned by the main window";
    EXPECT_TRUE(GetDlgItem(box, IDOK));
    EXPECT_FALSE(GetDlgItem(box, IDCANCEL)) << "an OK button alone";
    wt::TakeScreenshot("shell_hotkey_refused");
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    // Start-up goes on, without a hot-key; the choice is kept as it was.
    ASSERT_TRUE(wt::WaitFor([&] { return InstanceValue() == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(app.main)); },
                            5000));
    EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000));
    UnregisterHotKey(nullptr, 7);
    EXPECT_FALSE(wt::HotKeyTaken(MOD_SHIFT, VK_F12)) << "the program holds nothing";
    QuitAndExpectZero(&app);
    EXPECT_EQ(0x17Bu, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptHtKyVal").Dword());
    EXPECT_EQ(1u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptHotKey").Dword());
}

const char KeyboardKey[] = "Control Panel\\Keyboard";
const char SnippingValue[] = "PrintScreenKeyForSnippingEnabled";

void DeleteSnippingSetting()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyboardKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, SnippingValue);
    RegCloseKey(key);
}

// Print Screen taken before Pictrove sees it: by the Snipping Tool's setting, or by a program
// holding the key (here the test itself). The question says why and offers the way out.
TEST_F(HotKey, PrintScreenTakenElsewhereIsExplainedWithTheWaysOut)
{
    const struct {
        const char* what;
        bool snippingOn;     // the Windows setting that gives the key to the Snipping Tool
        bool held;           // another program holds Print Screen
        int answer;
    } rows[] = {
        {"setting on, Yes gives the key to Pictrove", true, false, IDYES},
        {"setting on, No opens the Options page", true, false, IDNO},
        {"setting on, Cancel leaves it", true, false, IDCANCEL},
        {"key held, Yes turns the setting off too", false, true, IDYES},
        {"key held, No opens the Options page", false, true, IDNO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteHotKey(false, 0);
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 1);
        DeleteSnippingSetting();
        if (row.snippingOn) {
            ASSERT_TRUE(wt::WriteDword(HKEY_CURRENT_USER, KeyboardKey, SnippingValue, 1));
        }
        if (row.held) {
            ASSERT_TRUE(RegisterHotKey(nullptr, 7, 0, VK_SNAPSHOT));
        }
        ASSERT_TRUE(StartHeldUpByMessage(&app));

        HWND box = WaitMessageBox(app.pid, app.main, 10000);
        ASSERT_TRUE(box);
        EXPECT_EQ("Pictrove", wt::TextOf(box));
        const std::string text = MessageBoxText(box);
        EXPECT_EQ(text.find(row.held ? "another program holds it" : "so Pictrove never sees the key") != std::string::npos,
                  true) << text;
        EXPECT_NE(text.find("Windows applies that the next time you sign in"), std::string::npos) << text;
        EXPECT_EQ(app.main, GetWindow(box, GW_OWNER));
        EXPECT_TRUE(GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && GetDlgItem(box, IDCANCEL));
        if (row.answer == IDYES && row.snippingOn) {
            wt::TakeScreenshot("shell_hotkey_snipping");
            // Like every message of the program, it holds off "&Capture Now!".
            PostMessageA(app.main, WM_COMMAND, 1002, 0);
            wt::PumpFor(500);
            EXPECT_FALSE(WaitOverlay(app.pid, 0)) << "no capture over the question";
        }
        PostMessageA(box, WM_COMMAND, row.answer, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));

        wt::RegValue setting = wt::ReadValue(HKEY_CURRENT_USER, KeyboardKey, SnippingValue);
        if (row.answer == IDYES) {
            EXPECT_TRUE(setting.found && setting.type == REG_DWORD && setting.Dword() == 0) << "turned off";
        } else if (row.snippingOn) {
            EXPECT_EQ(setting.Dword(), 1u) << "left on";
        } else {
            EXPECT_FALSE(setting.found);
        }
        if (row.answer == IDNO) {
            ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 5000));
            EXPECT_EQ(SendDlgItemMessageA(app.main, 1001, TCM_GETCURSEL, 0, 0), 1) << "the Options tab";
            HWND options = PageHolding(app.main, 1021);   // the hot-key control
            ASSERT_TRUE(options);
            EXPECT_TRUE(IsWindowVisible(options));
        } else {
            EXPECT_FALSE(WaitMessageBox(app.pid, app.main, 500)) << "asked once";
            EXPECT_FALSE(IsWindowVisible(app.main)) << "started minimised, and so it stays";
        }
        // Registered whenever the key was free: with the setting alone, Windows would take it first.
        EXPECT_EQ(InstanceValue(), static_cast<DWORD>(reinterpret_cast<UINT_PTR>(app.main)));
        if (row.held)
            UnregisterHotKey(nullptr, 7);
        else
            EXPECT_TRUE(wt::HotKeyTaken(0, VK_SNAPSHOT));
        wt::Close(&app);
    }
    DeleteSnippingSetting();
}

// The message loop hands the overlay's keys to it, translated into characters: Escape closes it,
// and a letter typed during the selection chooses the extra action (c: copy to the clipboard).
TEST_F(HotKey, KeysTypedOnOverlayReachIt)
{
    WriteHotKey(false, 0);
    ASSERT_TRUE(StartReady(&app));
    SendMessageA(app.main, WM_COMMAND, HideId, 0);

    wt::KeyPress(VK_SNAPSHOT);
    HWND overlay = WaitOverlay(app.pid, 3000);
    ASSERT_TRUE(overlay);
    // Keys reach the window in the foreground only; the overlay takes it a moment after it shows.
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == overlay; }, 3000));
    wt::KeyPress(VK_ESCAPE);
    EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay) || !IsWindowVisible(overlay); }, 3000));
    EXPECT_FALSE(IsWindowVisible(app.main)) << "Escape went to the overlay, not to the main window";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    wt::KeyPress(VK_SNAPSHOT);
    overlay = WaitOverlay(app.pid, 3000);
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == overlay; }, 3000));
    // Positioned presses: the overlay has just appeared under the cursor, where a bare press can
    // still be taken at the point before the last move.
    wt::MouseMove(50, 50);
    wt::MouseDown(50, 50);
    wt::MouseMove(120, 90);
    wt::TypeText("c");
    wt::MouseMove(200, 150);
    wt::MouseUp(200, 150);
    EXPECT_TRUE(wt::WaitFor([] { return IsClipboardFormatAvailable(CF_DIB) != 0; }, 5000));

    // With a capture present Quit asks first.
    PostMessageA(app.main, WM_COMMAND, QuitId, 0);
    HWND box = WaitMessageBox(app.pid, app.main, 3000);
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 12345;
    EXPECT_TRUE(wt::WaitExit(app, 10000, &code));
    EXPECT_EQ(0u, code);
}

}  // namespace
