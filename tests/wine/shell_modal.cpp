// Wine-side tests: while any dialog or message box of the program is open, the hot-key, "&Capture Now!" and Quit wait.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/actions_support.h"
#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

enum {
    ActionsPage = 0, OptionsPage = 1, EditSavePage = 2, PrintPage = 3,
    CustomId = 1069, MarginsId = 1042, BrowseEditorId = 1030, BrowseSeriesId = 1032,
    SaveId = 1077, MonitorWidthId = 1065,
};

class ModalWait : public ::testing::Test {
protected:
    void TearDown() override
    {
        wt::Close(&app);
        wt::DeleteSettings();
    }
    void Start()
    {
        wt::DeleteSettings();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode", 0);   // Rectangle: the overlay stays open
        // A series folder without a base name, for a Save that fails with its message.
        wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath", "C:\\series\\");
        ASSERT_TRUE(StartReady(&app));
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000));
    }
    HWND Overlay() const { return wt::FindTopWindow(app.pid, "PictroveCaptureWnd", nullptr); }
    // A visible dialog or message box of the program other than the main window and `except`.
    HWND WaitDialog(HWND except = nullptr, DWORD timeoutMs = 5000)
    {
        return acttest::WaitDialogOtherThan(app, except, timeoutMs);
    }
    void Command(int page, int id) { PostMessageA(Pages(app.main)[page], WM_COMMAND, id, 0); }
    // The hot-key, "&Capture Now!" from the tray and "&Quit" all come to nothing while `dialog` is open.
    void ExpectEverythingWaits(HWND dialog)
    {
        wt::KeyPress(VK_SNAPSHOT);
        PostMessageA(app.main, WM_COMMAND, NewId, 0);
        PostMessageA(app.main, WM_COMMAND, QuitId, 0);
        wt::PumpFor(800);
        EXPECT_FALSE(Overlay()) << "no capture over the dialog";
        EXPECT_EQ(WaitForSingleObject(app.process, 0), WAIT_TIMEOUT) << "Quit waits too";
        EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
    }
    // Once it has gone, the hot-key opens the overlay again (so the waiting above was the dialog's).
    void ExpectHotKeyWorks()
    {
        wt::PumpFor(300);
        wt::KeyPress(VK_SNAPSHOT);
        HWND overlay = WaitOverlay(app.pid, 5000);
        ASSERT_TRUE(overlay) << "the hot-key works again";
        PostMessageA(app.main, WM_HOTKEY, 0, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay); }, 5000));
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 5000));
    }
    void Close(HWND dialog, int button)
    {
        PostMessageA(dialog, WM_COMMAND, button, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(dialog); }, 5000));
    }
    wt::App app;
};

TEST_F(ModalWait, EachDialogOfTheProgramHoldsOffTheCapture)
{
    Start();
    const struct {
        const char* name;
        int page, command;
    } dialogs[] = {
        {"Custom monitor size", OptionsPage, CustomId},
        {"Page margins", PrintPage, MarginsId},
        {"Browse for the editor", EditSavePage, BrowseEditorId},
        {"Browse for the series", EditSavePage, BrowseSeriesId},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        Command(d.page, d.command);
        HWND dialog = WaitDialog();
        ASSERT_TRUE(dialog);
        ExpectEverythingWaits(dialog);
        Close(dialog, IDCANCEL);
        ExpectHotKeyWorks();
    }
}

TEST_F(ModalWait, EachMessageBoxHoldsOffTheCapture)
{
    Start();
    // A warning inside a dialog: the custom size's "Invalid number".
    Command(OptionsPage, CustomId);
    HWND custom = WaitDialog();
    ASSERT_TRUE(custom);
    SendMessageA(GetDlgItem(custom, MonitorWidthId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    PostMessageA(custom, WM_COMMAND, IDOK, 0);
    HWND box = WaitDialog(custom);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), "Invalid number: abc");
    ExpectEverythingWaits(box);
    Close(box, IDOK);
    Close(custom, IDCANCEL);
    ExpectHotKeyWorks();

    // A warning of an action: the page's Save with no base name for the series, with a capture (the last
    // test's overlay was closed without one, so one is taken first).
    wt::KeyPress(VK_SNAPSHOT);
    ASSERT_TRUE(WaitOverlay(app.pid, 5000));
    wt::Drag(100, 100, 200, 160);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) && !WaitOverlay(app.pid, 0); }, 5000));
    Command(ActionsPage, SaveId);
    box = WaitDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), "No filename for sequential save specified!\nPlease check the save options.");
    ExpectEverythingWaits(box);
    Close(box, IDOK);
    ExpectHotKeyWorks();

    // The discard question that Quit asks: neither a capture nor a second Quit goes through under it.
    PostMessageA(app.main, WM_COMMAND, QuitId, 0);
    box = WaitDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), "The image in the capture buffer will be lost!\nContinue?");
    ExpectEverythingWaits(box);
    Close(box, IDCANCEL);
}

// The hot-key message comes at start-up, before any capture: "&Capture Now!" waits for it too.
// (Print Screen held elsewhere brings a question of its own, tested with the hot-key.)
TEST_F(ModalWait, TheHotKeyMessageHoldsOffCaptureNow)
{
    ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_SHIFT, VK_F12));   // held by "another program"
    wt::DeleteSettings();
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode", 0);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptHotKey", 1);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptHtKyVal", 0x17B);   // Shift+F12
    ASSERT_TRUE(StartHeldUpByMessage(&app));
    HWND box = WaitDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), "The requested Hot-Key could not be set!\nPlease change it in the options dialog.");
    PostMessageA(app.main, WM_COMMAND, NewId, 0);
    wt::PumpFor(800);
    EXPECT_FALSE(Overlay()) << "no capture over the message";
    Close(box, IDOK);
    UnregisterHotKey(nullptr, 7);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 5000));
    PostMessageA(app.main, WM_COMMAND, NewId, 0);
    EXPECT_TRUE(WaitOverlay(app.pid, 5000)) << "\"&Capture Now!\" works once it has gone";
    PostMessageA(app.main, WM_HOTKEY, 0, 0);
}

}  // namespace
