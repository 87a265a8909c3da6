// Wine-side tests of start-up, the single-instance rule and the orderly end of Pictrove.exe.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

// Every value the orderly end writes, besides the instance value "Pictrove".
const char* const SavedValues[] = {
    "AdjWndWdt", "AdjWndHgt", "AdjWndMax", "OptDefCol", "OptAStart", "OptStMin", "OptAHide",
    "OptDefAct", "OptHotKey", "OptHtKyVal", "OptCapMode", "OptMon", "OptMonW", "OptMonH",
    "OptUnits", "EdtPrgPath", "EdtTmpPath", "PrtSize", "PrtZoom", "PrtPos", "PrtNoClip",
    "PrtMrgTop", "PrtMrgLft", "PrtMrgBtm", "PrtMrgRgt",
};

DWORD HandleValue(HWND window) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window)); }

void ExpectAllSettingsWritten() {
    std::vector<std::string> names = wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey);
    for (const char* name : SavedValues)
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name << " not written";
    EXPECT_EQ(0u, InstanceValue()) << "the instance value is cleared at the orderly end";
}

class StartUp : public ::testing::Test {
protected:
    void TearDown() override {
        wt::Close(&second);
        wt::Close(&app);
    }
    wt::App app, second;
};

TEST_F(StartUp, EmptyHiveShowsMainWindowCentredOnActionsPage)
{
    StartFresh(&app);
    EXPECT_TRUE(IsWindowVisible(app.main));
    EXPECT_EQ("Pictrove", wt::TextOf(app.main));
    EXPECT_EQ(HandleValue(app.main), InstanceValue());

    RECT window, work;
    GetWindowRect(app.main, &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((work.left + work.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((work.top + work.bottom) / 2, (window.top + window.bottom) / 2, 1);

    HWND tab = GetDlgItem(app.main, TabId);
    ASSERT_EQ(5, TabCount(tab));
    const char* const texts[5] = {"Actions ", "Options ", "Edit / Save ", "Print ", "About "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i], TabText(tab, i)) << "tab " << i;
    EXPECT_EQ(0, SelectedTab(tab));

    std::vector<HWND> pages = Pages(app.main);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pages[i]) << "page " << i;
        EXPECT_EQ(i == 0, IsWindowVisible(pages[i]) != 0) << "only the Actions page shows; page " << i;
    }
    EXPECT_EQ("&New", wt::TextOf(GetDlgItem(app.main, NewId)));
    // The default button stays "&Hide" (DM_GETDEFID: DC_HASDEFID in the high word).
    EXPECT_EQ(MAKELONG(HideId, DC_HASDEFID), SendMessageA(app.main, DM_GETDEFID, 0, 0));
    wt::TakeScreenshot("shell_main_window");
    QuitAndExpectZero(&app);
}

TEST_F(StartUp, StartMinimizedLeavesMainWindowHidden)
{
    wt::DeleteSettings();
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 1);
    ASSERT_TRUE(StartReady(&app));
    wt::PumpFor(300);
    EXPECT_FALSE(IsWindowVisible(app.main));
    // It is still there to be opened from the tray.
    SendMessageA(app.main, WM_COMMAND, OpenId, 0);
    EXPECT_TRUE(IsWindowVisible(app.main));
    QuitAndExpectZero(&app);
}

TEST_F(StartUp, SecondStartShowsFirstOnActionsPageAndEnds)
{
    StartFresh(&app);
    ASSERT_TRUE(ClickTab(app.main, 3));   // the Print page, then hidden
    SendMessageA(app.main, WM_COMMAND, HideId, 0);
    ASSERT_FALSE(IsWindowVisible(app.main));
    wt::PumpFor(300);
    std::vector<DWORD> trayBefore = TrayAreaPixels();

    ASSERT_TRUE(wt::StartProcess(wt::PictroveExe().c_str(), nullptr, &second));
    DWORD code = 12345;
    ASSERT_TRUE(wt::WaitExit(second, 15000, &code));
    EXPECT_EQ(0u, code);

    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000));
    EXPECT_FALSE(IsZoomed(app.main) || IsIconic(app.main));
    EXPECT_EQ(0, SelectedTab(GetDlgItem(app.main, TabId)));
    std::vector<HWND> pages = Pages(app.main);
    EXPECT_TRUE(IsWindowVisible(pages[0]));
    EXPECT_FALSE(IsWindowVisible(pages[3]));
    EXPECT_EQ("&New", wt::TextOf(GetDlgItem(app.main, NewId)));
    EXPECT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 2000));

    // The second process wrote nothing and left no icon beside the first one.
    EXPECT_EQ(HandleValue(app.main), InstanceValue());
    EXPECT_TRUE(wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey).size() <= 1u)
        << "only the instance value is stored before the first orderly end";
    wt::PumpFor(300);
    EXPECT_TRUE(trayBefore == TrayAreaPixels());
    QuitAndExpectZero(&app);
}

TEST_F(StartUp, AfterKilledRunNextStartWorksAndItsExitWritesZero)
{
    StartFresh(&app);
    HWND dead = app.main;
    wt::Kill(app);
    wt::Close(&app);
    ASSERT_EQ(HandleValue(dead), InstanceValue()) << "a killed run leaves its handle behind";
    ASSERT_FALSE(IsWindow(dead));

    ASSERT_TRUE(StartReady(&app));
    EXPECT_TRUE(IsWindowVisible(app.main));
    EXPECT_EQ(HandleValue(app.main), InstanceValue());
    QuitAndExpectZero(&app);
    EXPECT_EQ(0u, InstanceValue());
}

// A stored handle that names another program's window is no running instance, even when that
// window looks like ours: a dialog captioned "Pictrove".
TEST_F(StartUp, ForeignWindowInInstanceValueIsNoInstance)
{
    HWND foreign = CreateWindowExA(0, "#32770", "Pictrove", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 100,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(foreign);
    SetWindowLongA(foreign, GWL_USERDATA, 0x1234);
    struct { const char* what; DWORD stored; } cases[] = {
        {"a window of the test", HandleValue(foreign)},
        {"a handle that names no window", 0x0BAD0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wt::DeleteSettings();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove", c.stored);
        // The ready check would find the foreign dialog: wait for the instance value instead.
        ASSERT_TRUE(wt::StartProcess(wt::PictroveExe().c_str(), nullptr, &app));
        HWND main = nullptr;
        ASSERT_TRUE(wt::WaitFor([&] {
            main = wt::FindTopWindow(app.pid, "#32770", "Pictrove");
            return main && InstanceValue() == HandleValue(main);
        }, 15000));
        app.main = main;
        EXPECT_NE(foreign, main);
        EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(main) != 0; }, 3000));
        QuitAndExpectZero(&app);
    }
    DestroyWindow(foreign);
}

TEST_F(StartUp, QuitEndsWithZeroAndWritesAllSettings)
{
    StartFresh(&app);
    QuitAndExpectZero(&app);
    ExpectAllSettingsWritten();
}

TEST_F(StartUp, EndingWindowsEndsWithoutAskingAndSaves)
{
    StartFresh(&app);
    LRESULT answer = 0;
    DWORD code = 12345;
    ASSERT_TRUE(wt::EndSession(app, 10000, &code, &answer));
    EXPECT_EQ(TRUE, answer) << "Windows may end";
    EXPECT_EQ(0u, code);
    ExpectAllSettingsWritten();
}

// Windows may end the process as soon as the end notification returns: the settings must be in
// the registry by then. A cancelled end changes nothing.
TEST_F(StartUp, SettingsAreSavedBeforeTheEndNotificationReturns)
{
    StartFresh(&app);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(app.main, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &result));
    wt::PumpFor(300);
    EXPECT_EQ(WaitForSingleObject(app.process, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "an end that did not come";
    EXPECT_EQ(HandleValue(app.main), InstanceValue());

    ASSERT_TRUE(SendMessageTimeoutA(app.main, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &result));
    wt::Kill(app);   // as Windows may, at once
    ExpectAllSettingsWritten();
}

// A restarted shell forgets every icon and announces itself with "TaskbarCreated"; the icon comes back and works.
TEST_F(StartUp, TrayIconComesBackWhenTheTaskbarIsCreatedAgain)
{
    StartFresh(&app);
    SendMessageA(app.main, WM_COMMAND, HideId, 0);
    wt::PumpFor(300);
    const std::vector<DWORD> withIcon = TrayAreaPixels();

    NOTIFYICONDATAA icon = {};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = app.main;
    icon.uID = TrayMessage;   // the icon's id is the same number
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &icon)) << "the shell forgets the icon";
    ASSERT_TRUE(wt::WaitFor([&] { return TrayAreaPixels() != withIcon; }, 3000));

    PostMessageA(app.main, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(wt::WaitFor([&] { return TrayAreaPixels() == withIcon; }, 3000));
    POINT tray = TrayIconPoint();
    wt::Click(tray.x, tray.y);
    EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000));
    QuitAndExpectZero(&app);
}

}  // namespace

TEST_F(StartUp, SecondStartWhileShownOnAnotherPageReturnsFirstToActionsPage)
{
    StartFresh(&app);
    ASSERT_TRUE(ClickTab(app.main, 3));   // the Print page, left showing
    ASSERT_TRUE(IsWindowVisible(app.main));

    ASSERT_TRUE(wt::StartProcess(wt::PictroveExe().c_str(), nullptr, &second));
    DWORD code = 12345;
    ASSERT_TRUE(wt::WaitExit(second, 15000, &code));
    EXPECT_EQ(0u, code);

    ASSERT_TRUE(wt::WaitFor([&] { return SelectedTab(GetDlgItem(app.main, TabId)) == 0; }, 3000));
    EXPECT_TRUE(IsWindowVisible(app.main));
    std::vector<HWND> pages = Pages(app.main);
    EXPECT_TRUE(IsWindowVisible(pages[0]));
    EXPECT_FALSE(IsWindowVisible(pages[3]));
    EXPECT_EQ("&New", wt::TextOf(GetDlgItem(app.main, NewId)));
    EXPECT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 2000));
    QuitAndExpectZero(&app);
}
