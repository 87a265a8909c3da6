// Wine-side tests of the setup: a silent install, the installed program, updates, a refused update, removal.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/installer_support.h"
#include "tests/wine/shell_support.h"

using namespace insttest;

namespace {

// Compared with the DisplayVersion of the apps entry, so it has to change together with the
// version that the setup writes there.
const char ProductVersion[] = "1.22";
// The first two are control ids, looked up with GetDlgItem on the page that holds them; OptionsTab
// goes to ClickTab.
enum { AutoStartId = 1015, StartMinimizedId = 1016, OptionsTab = 1 };

// Clicks a check box of the Options page, so that the program holds the change in memory only.
void TickOnOptionsPage(const wt::App& app, int id)
{
    // A failed ASSERT in this helper leaves only the helper: the calling test runs on and fails
    // later, where it reads the registry.
    ASSERT_TRUE(shelltest::ClickTab(app.main, OptionsTab));
    HWND page = shelltest::PageHolding(app.main, id);
    ASSERT_TRUE(page);
    // BM_CLICK toggles, so the box must be unticked on entry; a ticked one would be cleared and
    // fail the check below. SendMessageA returns only after the click is handled, so the state can
    // be read at once.
    SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0);
    ASSERT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(page, id), BM_GETCHECK, 0, 0));
}

// ---- a silent install ---------------------------------------------------------------------------

class SilentInstall : public InstalledSuite {};

TEST_F(SilentInstall, PutsProgramManualAppPathShortcutAndAppsEntryInPlace)
{
    const std::string folder = DefaultInstallFolder();
    ExpectInstalledIn(folder);
    EXPECT_EQ(In(folder, "Pictrove.exe"), ShortcutTarget(StartMenuShortcut()));

    struct Text {
        const char* name;
        std::string value;
    } const texts[] = {
        {"DisplayName", "Pictrove"},
        {"DisplayVersion", ProductVersion},
        {"Publisher", "Talvenor"},
        {"DisplayIcon", In(folder, "Pictrove.exe") + ",0"},
        {"InstallLocation", folder},
        {"UninstallString", Quoted(In(folder, "Uninstall.exe"))},
        {"QuietUninstallString", Quoted(In(folder, "Uninstall.exe")) + " /S"},
    };
    for (const Text& t : texts) {
        wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, UninstallKey, t.name);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), value.type) << t.name;
        EXPECT_EQ(t.value, value.Text()) << t.name;
    }
    for (const char* flag : {"NoModify", "NoRepair"}) {
        wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, UninstallKey, flag);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), value.type) << flag;
        EXPECT_EQ(1u, value.Dword()) << flag;
    }
    // In kilobytes: at least the program itself.
    wt::RegValue size = wt::ReadValue(HKEY_CURRENT_USER, UninstallKey, "EstimatedSize");
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), size.type);
    // The division rounds down: a program of 1,500,000 bytes gives 1464, and an entry of 1464 or
    // more passes.
    EXPECT_GE(size.Dword(), acttest::ReadFile(wt::PictroveExe()).size() / 1024);
    // The upper bound, 20480 KB, shows up a size written in bytes by mistake: 300,000 bytes
    // entered as they are would be far above it.
    EXPECT_LT(size.Dword(), 20u * 1024);
}

TEST_F(SilentInstall, ProgramStartedFromTheShortcutKeepsAutoStartForItsFolder)
{
    const std::string target = ShortcutTarget(StartMenuShortcut());
    ASSERT_EQ(In(DefaultInstallFolder(), "Pictrove.exe"), target);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 0);
    ASSERT_TRUE(wt::StartPictroveAt(target, &app));
    EXPECT_EQ(target, ProgramOf(app.main));
    TickOnOptionsPage(app, AutoStartId);
    // The Run value is read only after the program has quit, because a tick on the page is at
    // first held in the program's memory.
    shelltest::QuitAndExpectZero(&app);
    wt::RegValue run = wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove");
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), run.type);
    EXPECT_EQ(Quoted(target), run.Text());
}

// ---- updates ------------------------------------------------------------------------------------

class Update : public ::testing::Test {
protected:
    void TearDown() override
    {
        wt::Close(&app);
        // The program that setup starts again is another process than the one in `app`, so it is
        // looked for by its window and ended too. Left running, it would be in the way of the next
        // test.
        if (HWND running = RunningMainWindow())
            QuitRunning(running);
    }
    wt::App app;
};

TEST_F(Update, OverTheRunningProgramEndsItInOrderKeepsTheSettingsAndStartsItAgain)
{
    wt::DeleteSettings();
    InstallSilently();
    const std::string folder = DefaultInstallFolder(), exe = In(folder, "Pictrove.exe");
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 0);
    wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtPrgPath", "C:\\Paint\\paint.exe");
    ASSERT_TRUE(wt::StartPictroveAt(exe, &app));
    // Changed in the running program only: it reaches the registry when the program ends in order.
    TickOnOptionsPage(app, StartMinimizedId);
    // Shows that the tick has not been saved yet. The 1 read after the update can therefore come
    // only from the old program saving its settings as it ended; a killed program would leave the
    // 0.
    ASSERT_EQ(0u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin").Dword());

    InstallSilently();
    // A start value that is neither 0 nor the 2 of a refused setup, so the check for 0 cannot pass
    // on a code that was never filled in.
    DWORD code = 12345;
    // The wait is short on purpose: setup has already returned, and by then the old program must
    // be gone.
    ASSERT_TRUE(wt::WaitExit(app, 1000, &code)) << "the running program ended before setup finished";
    EXPECT_EQ(0u, code) << "ended in order, not killed";
    EXPECT_EQ(1u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin").Dword());
    EXPECT_EQ("C:\\Paint\\paint.exe", wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtPrgPath").Text());
    ExpectInstalledIn(folder);

    // Silent, it leaves the program running as it found it: the new program from the same folder.
    HWND restarted = nullptr;
    // The restarted program needs time to show its window, so the lookup is repeated for up to 15
    // seconds and the last result is kept in `restarted`.
    ASSERT_TRUE(wt::WaitFor([&] { return (restarted = RunningMainWindow()) != nullptr; }, 15000));
    EXPECT_EQ(exe, ProgramOf(restarted));
}

// Collects the main windows of all running copies for EnumWindows; `list` points to the caller's
// vector. A window counts only if it has both the tag and the exact caption. The caption is cut to
// 15 characters, which is enough: a longer one such as "Pictrove Setup" still differs from
// "Pictrove".
BOOL CALLBACK NoteMainWindow(HWND window, LPARAM list)
{
    char caption[16] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (static_cast<DWORD>(GetWindowLongA(window, GWL_USERDATA)) == InstanceTag && !lstrcmpA(caption, "Pictrove"))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // TRUE keeps the enumeration going, so that a second copy is counted as well.
    return TRUE;
}

// A second start of the program finds the running one by its tag when the instance value is of
// no use; setup must too, or it writes over a running program and starts a second one.
TEST_F(Update, FindsTheRunningProgramByItsTagWhenTheInstanceValueIsStale)
{
    wt::DeleteSettings();
    InstallSilently();
    const std::string exe = In(DefaultInstallFolder(), "Pictrove.exe");
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 1);
    ASSERT_TRUE(wt::StartPictroveAt(exe, &app));
    struct Stale {
        const char* what;
        DWORD value;
    } const stales[] = {
        {"no window", 0},
        {"a window of another program", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(GetDesktopWindow()))},
    };
    // The two values fail in different ways: 0 names no window, while the desktop is a window that
    // exists, so a mere test for existence would accept it.
    for (const Stale& stale : stales) {
        SCOPED_TRACE(stale.what);
        // Overwritten while the program runs, so from here on the registry no longer leads to its
        // window.
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove", stale.value);
        InstallSilently();
        DWORD code = 12345;
        ASSERT_TRUE(wt::WaitExit(app, 1000, &code)) << "the running program ended before setup finished";
        EXPECT_EQ(0u, code) << "ended in order, not killed";
        // Closed before `app` is filled with the restarted program below, as its old process
        // handle would otherwise be overwritten and lost.
        wt::Close(&app);
        HWND restarted = nullptr;
        ASSERT_TRUE(wt::WaitFor([&] { return (restarted = RunningMainWindow()) != nullptr; }, 15000));
        EXPECT_EQ(exe, ProgramOf(restarted));
        // The restarted program is the next round's running one.
        DWORD pid = 0;
        GetWindowThreadProcessId(restarted, &pid);
        // SYNCHRONIZE is needed to wait for the process in the next round,
        // PROCESS_QUERY_INFORMATION to read its exit code, PROCESS_TERMINATE to end it by force.
        app.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
        app.pid = pid;
        app.main = restarted;
    }
    // RunningMainWindow gives one window and would not reveal a second copy, so the windows are
    // counted separately.
    std::vector<HWND> mains;
    EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(&mains));
    EXPECT_EQ(1u, mains.size()) << "one program runs";
    QuitRunning(app.main);
}

TEST_F(Update, IntoAnotherFolderMovesTheInstallationAndItsAutoStart)
{
    wt::DeleteSettings();
    InstallSilently();
    const std::string old = DefaultInstallFolder(), moved = "C:\\Other Tools\\Pictrove";
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptAStart", 1);
    ASSERT_TRUE(wt::StartPictroveAt(In(old, "Pictrove.exe"), &app));
    shelltest::QuitAndExpectZero(&app);
    // Makes sure that the Run value names the old folder before the move; without it the later
    // check would not show that setup changed the value.
    ASSERT_EQ(Quoted(In(old, "Pictrove.exe")), wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove").Text());

    InstallSilently(moved);
    ExpectInstalledIn(moved);
    EXPECT_FALSE(FolderExists(old)) << "one installation remains";
    EXPECT_EQ(In(moved, "Pictrove.exe"), ShortcutTarget(StartMenuShortcut()));
    EXPECT_EQ(Quoted(In(moved, "Pictrove.exe")), wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove").Text());
    EXPECT_EQ(1u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptAStart").Dword());
}

// ---- a program that does not end -----------------------------------------------------------

// A window of this test that passes for the running program (the instance value names it, it
// carries the tag) and refuses to end, as a program would that hangs.
struct StubbornWindow {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // FALSE is the refusal. The count tells a setup that asked and was refused from one that
        // gave up without asking.
        if (message == WM_QUERYENDSESSION) {
            ++asked;
            return FALSE;
        }
        // Answered without ending anything, so the window outlasts this message too.
        if (message == WM_ENDSESSION)
            return 0;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    StubbornWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(NULL);
        windowClass.lpszClassName = "StubbornPictrove";
        RegisterClassA(&windowClass);
        // Created without WS_VISIBLE and never shown, but still a top-level window with a caption,
        // which can be found and sent messages.
        window = CreateWindowA("StubbornPictrove", "Pictrove", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL,
                               windowClass.hInstance, NULL);
        SetWindowLongA(window, GWL_USERDATA, static_cast<LONG>(InstanceTag));
        // A window handle fits into 32 bits, also in a 64-bit process, so the DWORD loses nothing.
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove",
                       static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window)));
    }
    ~StubbornWindow() { DestroyWindow(window); }
    HWND window;
    static int asked;
};
// Shared by all windows of this type and not reset by the constructor; a second test using it
// would have to set it to 0 first.
int StubbornWindow::asked = 0;

TEST(Refusal, SetupChangesNothingWhileTheRunningProgramWillNotEnd)
{
    wt::DeleteSettings();
    // Made after the settings are deleted, because the constructor writes the instance value among
    // them.
    StubbornWindow running;
    DWORD code = 12345;
    ASSERT_TRUE(RunSetup("/S", &code));   // dispatches meanwhile, so the window answers
    EXPECT_EQ(2u, code);
    EXPECT_GE(StubbornWindow::asked, 1) << "setup asked the program to end";
    // The test removes no earlier installation itself, so it needs a prefix without one in the
    // default folder.
    EXPECT_FALSE(FolderExists(DefaultInstallFolder()));
    EXPECT_FALSE(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath").found);
    EXPECT_FALSE(wt::KeyExists(HKEY_CURRENT_USER, UninstallKey));
    // Removes the instance value while the window it names still exists; the window is destroyed
    // at the end of the test.
    wt::DeleteSettings();
}

// ---- removal ------------------------------------------------------------------------------------

TEST(Uninstall, SilentRemovalEndsTheProgramAndLeavesOnlyTheSettingsWithoutAppPath)
{
    wt::DeleteSettings();
    InstallSilently();
    const std::string folder = DefaultInstallFolder(), exe = In(folder, "Pictrove.exe");
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptAStart", 1);
    // Stands for a setting of the user's, which has to survive the removal unchanged.
    wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath", "C:\\Shots\\shot");
    wt::App app;
    ASSERT_TRUE(wt::StartPictroveAt(exe, &app));
    // The editor hand-off's picture, as an Edit would have left it.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string handOff = std::string(temp) + "Pictrove.BMP", pngHandOff = std::string(temp) + "Pictrove.png";
    acttest::WriteFile(handOff, "BM");
    acttest::WriteFile(pngHandOff, "PNG");

    ASSERT_TRUE(RunQuietUninstall());
    DWORD code = 12345;
    EXPECT_TRUE(wt::WaitExit(app, 10000, &code));
    EXPECT_EQ(0u, code) << "ended in order";
    wt::Close(&app);
    // The uninstaller works on in a copy of itself, so the folder may vanish late. The shortcut,
    // the pictures and the registry are looked at just once afterwards, so this wait has to stay
    // ahead of them.
    EXPECT_TRUE(wt::WaitFor([&] { return !FolderExists(folder); }, 10000)) << "left: "
        << testing::PrintToString(FolderContents(folder));
    EXPECT_FALSE(acttest::FileExists(StartMenuShortcut()));
    EXPECT_FALSE(acttest::FileExists(handOff));
    EXPECT_FALSE(acttest::FileExists(pngHandOff));
    // A running program cannot delete its own file under Windows, so the copy's folder can go only
    // after the copy has ended; hence the longer wait.
    EXPECT_TRUE(wt::WaitFor([] { return TemporaryEntries("~nsu").empty(); }, 20000))
        << "the uninstaller's own folder is left: " << testing::PrintToString(TemporaryEntries("~nsu"));
    EXPECT_FALSE(wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove").found);
    EXPECT_FALSE(wt::KeyExists(HKEY_CURRENT_USER, UninstallKey));
    // The settings stay, without AppPath; the ending program saved them (the instance value 0).
    std::vector<std::string> names = wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey);
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "AppPath"));
    EXPECT_EQ(1u, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptAStart").Dword());
    EXPECT_EQ("C:\\Shots\\shot", wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath").Text());
    EXPECT_EQ(0u, shelltest::InstanceValue());
}

}  // namespace
