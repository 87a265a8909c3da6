// Wine-side tests of start-up, the single-instance rule and the orderly end of Pictrove.exe.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

const int StartMinimizedId = 1016;   // "Start &minimized" on the Options page

// Every value the orderly end writes, besides the instance value "Pictrove".
const char* const SavedValues[] = {
    "AdjWndWdt", "AdjWndHgt", "AdjWndMax", "OptDefCol", "OptAStart", "OptStMin", "OptAHide",
    "OptDefAct", "OptHotKey", "OptHtKyVal", "OptCapMode", "OptAllMon", "OptMon", "OptMonW", "OptMonH",
    "OptUnits", "EdtPrgPath", "EdtTmpPath", "EdtFmt", "PrtSize", "PrtZoom", "PrtPos", "PrtNoClip",
    "PrtMrgTop", "PrtMrgLft", "PrtMrgBtm", "PrtMrgRgt", "OptMagnify", "OptPointer", "OptDelay",
    "OptDlyHtKy", "OptLstRgnX", "OptLstRgnY", "OptLstRgnW", "OptLstRgnH",
};

DWORD HandleValue(HWND window) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window)); }

// Every value of the settings key with its type and bytes, to tell whether anything was written.
std::vector<std::pair<std::string, wt::RegValue>> SettingsSnapshot() {
    std::vector<std::pair<std::string, wt::RegValue>> values;
    for (const std::string& name : wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey))
        values.push_back({name, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, name.c_str())});
    return values;
}

bool SameValues(const std::vector<std::pair<std::string, wt::RegValue>>& a,
                const std::vector<std::pair<std::string, wt::RegValue>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || a[i].second.type != b[i].second.type || a[i].second.data != b[i].second.data)
            return false;
    return true;
}

// The main window of a process: the dialog captioned "Pictrove" that holds the tab control (its
// message boxes bear the same caption).
HWND MainWindowOf(DWORD pid) {
    for (HWND window : wt::TopWindowsOf(pid))
        if (wt::ClassOf(window) == "#32770" && wt::TextOf(window) == "Pictrove" && GetDlgItem(window, TabId))
            return window;
    return nullptr;
}

void ExpectEverySettingStored() {
    std::vector<std::string> names = wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey);
    for (const char* name : SavedValues)
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name << " not written";
}

void ExpectAllSettingsWritten() {
    ExpectEverySettingStored();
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
    const auto storedBefore = SettingsSnapshot();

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
    EXPECT_TRUE(SameValues(storedBefore, SettingsSnapshot()));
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

// Starts that come at the same moment make one instance: the others show its main window and end
// with 0, and no start is refused the hot-key.
// Starts `count` Pictrove processes at the same moment (created suspended, then let go in a row)
// and waits until at most one is left running; that one becomes *app, and every other must have
// ended with 0.
void StartTogetherAndKeepOne(int count, wt::App* app, DWORD timeoutMs = 60000)
{
    std::string exe = wt::PictroveExe();
    std::vector<PROCESS_INFORMATION> started;
    for (int i = 0; i < count; ++i) {
        std::string line = "\"" + exe + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                   nullptr, &startup, &info));
        started.push_back(info);
    }
    for (const PROCESS_INFORMATION& info : started)   // all let go at once
        ResumeThread(info.hThread);

    auto running = [&] {
        std::vector<size_t> left;
        for (size_t i = 0; i < started.size(); ++i)
            if (WaitForSingleObject(started[i].hProcess, 0) == WAIT_TIMEOUT) left.push_back(i);
        return left;
    };
    EXPECT_TRUE(wt::WaitFor([&] { return running().size() <= 1; }, timeoutMs));
    std::vector<size_t> left = running();
    ASSERT_EQ(1u, left.size()) << "instances still running";
    for (size_t i = 0; i < started.size(); ++i) {
        if (i == left[0]) continue;
        DWORD code = 12345;
        GetExitCodeProcess(started[i].hProcess, &code);
        EXPECT_EQ(0u, code) << "start " << i;
    }

    app->process = started[left[0]].hProcess;
    app->thread = started[left[0]].hThread;
    app->pid = started[left[0]].dwProcessId;
    started[left[0]] = PROCESS_INFORMATION();
    for (const PROCESS_INFORMATION& info : started) {
        if (!info.hProcess) continue;
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    ASSERT_TRUE(wt::WaitFor([&] { return (app->main = MainWindowOf(app->pid)) != nullptr; }, 10000));
}

TEST_F(StartUp, SimultaneousStartsMakeOneInstance)
{
    for (int count : {2, 20}) {
        SCOPED_TRACE(std::to_string(count) + " starts");
        wt::DeleteSettings();
        StartTogetherAndKeepOne(count, &app);
        ASSERT_TRUE(app.main);
        EXPECT_TRUE(wt::WaitFor([&] { return InstanceValue() == HandleValue(app.main); }, 10000));
        EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 5000));
        EXPECT_TRUE(wt::HotKeyTaken(0, VK_SNAPSHOT));
        EXPECT_EQ(nullptr, WaitMessageBox(app.pid, app.main, 500)) << "a message such as a refused hot-key";
        QuitAndExpectZero(&app);
        wt::Close(&app);
    }
}

// Another program may take the single-instance name first: an object of another kind under it,
// or a mutex of it held for ever by a process without a Pictrove window. Starts then agree on
// another name: ten at once still make one instance, which says so and runs.
TEST_F(StartUp, InstanceNameHeldByAnotherProgramIsSaidAndStillGivesOneInstance)
{
    char user[257] = "";
    DWORD length = sizeof user;
    ASSERT_TRUE(GetUserNameA(user, &length));
    const std::string name = std::string("Pictrove.Instance.") + user;
    struct Squatter {
        const char* what;
        HANDLE (*create)(const char* name);
    } const squatters[] = {
        {"an event", [](const char* n) { return CreateEventA(nullptr, TRUE, FALSE, n); }},
        {"a held mutex", [](const char* n) { return CreateMutexA(nullptr, TRUE, n); }},
    };
    for (const Squatter& squatter : squatters) {
        SCOPED_TRACE(squatter.what);
        wt::DeleteSettings();
        HANDLE taken = squatter.create(name.c_str());
        ASSERT_TRUE(taken);
        StartTogetherAndKeepOne(10, &app);
        ASSERT_TRUE(app.main);
        HWND box = WaitMessageBox(app.pid, app.main, 15000);
        ASSERT_TRUE(box) << "the instance says that the name was taken";
        EXPECT_EQ("Another program holds the name Pictrove uses to run only once:\n" + name +
                      "\n\nPictrove runs all the same.",
                  MessageBoxText(box));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));
        EXPECT_TRUE(wt::WaitFor([&] { return InstanceValue() == HandleValue(app.main); }, 10000));

        // A later start finds it, and ends without a message of its own.
        ASSERT_TRUE(wt::StartProcess(wt::PictroveExe().c_str(), nullptr, &second));
        DWORD code = 12345;
        ASSERT_TRUE(wt::WaitExit(second, 30000, &code));
        EXPECT_EQ(0u, code);
        wt::Close(&second);
        EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000));
        QuitAndExpectZero(&app);
        wt::Close(&app);
        CloseHandle(taken);
    }
    wt::DeleteSettings();
}

// Every hiding of the main window puts the settings into the registry, so a crash afterwards
// loses nothing; the instance value still names the running window.
TEST_F(StartUp, HidingTheMainWindowSavesTheSettings)
{
    const struct { const char* how; int command; } hides[] = {{"&Hide", HideId}, {"Escape", IDCANCEL}};
    for (const auto& hide : hides) {
        SCOPED_TRACE(hide.how);
        StartFresh(&app);
        HWND options = PageHolding(app.main, StartMinimizedId);
        ASSERT_TRUE(options);
        SendMessageA(GetDlgItem(options, StartMinimizedId), BM_CLICK, 0, 0);   // "Start &minimized" on
        EXPECT_FALSE(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin").found);
        SendMessageA(app.main, WM_COMMAND, hide.command, 0);
        ASSERT_FALSE(IsWindowVisible(app.main));
        EXPECT_EQ(1u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin").Dword());
        EXPECT_EQ(HandleValue(app.main), InstanceValue());
        ExpectEverySettingStored();

        wt::Kill(app);
        wt::Close(&app);
        ASSERT_TRUE(StartReady(&app));
        wt::PumpFor(300);
        EXPECT_FALSE(IsWindowVisible(app.main)) << "the next start found the option";
        QuitAndExpectZero(&app);
        wt::Close(&app);
    }
}

// A settings key that nobody may write: the start says so once, and runs with what it read.
TEST_F(StartUp, SettingsKeyThatRefusesWritingIsToldOnceAtStart)
{
    wt::DeleteSettings();
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptHotKey", 1);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptHtKyVal", 0x017B);   // Shift+F12
    ASSERT_TRUE(wt::LockSettingsKey());
    const auto storedBefore = SettingsSnapshot();

    ASSERT_TRUE(wt::StartProcess(wt::PictroveExe().c_str(), nullptr, &app));
    ASSERT_TRUE(wt::WaitFor([&] { return (app.main = MainWindowOf(app.pid)) != nullptr; }, 15000));
    HWND box = WaitMessageBox(app.pid, app.main, 15000);
    ASSERT_TRUE(box);
    std::string text = MessageBoxText(box);
    EXPECT_EQ(0u, text.find("Settings cannot be saved!\n")) << text;
    EXPECT_NE(std::string::npos, text.find("HKEY_CURRENT_USER\\Software\\Talvenor\\Pictrove")) << text;
    EXPECT_TRUE(wt::HotKeyTaken(MOD_SHIFT, VK_F12)) << "the stored hot-key was read";
    wt::TakeScreenshot("shell_settings_read_only");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));

    // Hiding saves, and fails quietly: the message came once.
    SendMessageA(app.main, WM_COMMAND, HideId, 0);
    EXPECT_EQ(nullptr, WaitMessageBox(app.pid, app.main, 700));
    // The registry could not take the window's handle; a second start still finds the window.
    ASSERT_TRUE(wt::StartProcess(wt::PictroveExe().c_str(), nullptr, &second));
    DWORD code = 12345;
    ASSERT_TRUE(wt::WaitExit(second, 10000, &code));
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000));
    EXPECT_EQ(nullptr, WaitMessageBox(app.pid, app.main, 300));
    QuitAndExpectZero(&app);
    EXPECT_TRUE(SameValues(storedBefore, SettingsSnapshot()));
    wt::DeleteSettings();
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

// The values that later versions added, stored by a bad environment as another type, another
// size or out of range: read as their defaults (no crash, no message), and the orderly end writes
// a sound value in their place.
TEST_F(StartUp, UnfitValuesOfTheLaterSettingsReadAsDefaultsAndAreWrittenSound)
{
    struct Unfit {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
        DWORD written;   // a key holding other values of the program: bitmap for EdtFmt
    } const cases[] = {
        {"OptAllMon", REG_SZ, {'1', 0}, 0},
        {"OptAllMon", REG_DWORD, {2, 0, 0, 0}, 0},
        {"OptAllMon", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"OptAllMon", REG_BINARY, {1, 0}, 0},
        {"OptAllMon", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"EdtFmt", REG_SZ, {'1', 0}, 0},
        {"EdtFmt", REG_DWORD, {7, 0, 0, 0}, 0},
        {"EdtFmt", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"EdtFmt", REG_BINARY, {1, 0, 0}, 0},
        {"EdtFmt", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"EdtFmt", REG_BINARY, {}, 0},
    };
    for (const Unfit& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of type " + std::to_string(c.type) + ", " +
                     std::to_string(c.data.size()) + " bytes");
        wt::DeleteSettings();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 1);
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, wt::SettingsKey, 0, nullptr, 0, KEY_SET_VALUE,
                                                 nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, c.name, 0, c.type, c.data.data(), DWORD(c.data.size())));
        RegCloseKey(key);
        ASSERT_TRUE(StartReady(&app));
        EXPECT_EQ(nullptr, WaitMessageBox(app.pid, app.main, 300));
        QuitAndExpectZero(&app);
        wt::Close(&app);
        wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, c.name);
        EXPECT_EQ(DWORD(REG_DWORD), value.type);
        EXPECT_EQ(4u, value.data.size());
        EXPECT_EQ(c.written, value.Dword());
    }
    wt::DeleteSettings();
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
