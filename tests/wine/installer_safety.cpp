// Wine-side tests of setups that cannot finish (a read-only folder, a file in use, a drive that fills up) and of two setups at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/installer_support.h"
#include "tests/wine/shell_support.h"

using namespace insttest;

namespace {

std::string DriveOf(const char* variable)
{
    const char* letter = std::getenv(variable);
    return letter ? letter : "";
}

std::string TextOf(const std::string& path)
{
    std::vector<uint8_t> data = acttest::ReadFile(path);
    return std::string(data.begin(), data.end());
}

// What a failed setup must have left: the installation in `folder` as it was, with its registry,
// its shortcut and its automatic start.
void ExpectStillInstalledIn(const std::string& folder)
{
    ExpectInstalledIn(folder);
    EXPECT_EQ(In(folder, "Pictrove.exe"), ShortcutTarget(StartMenuShortcut()));
    EXPECT_EQ(Quoted(In(folder, "Uninstall.exe")) + " /S",
              wt::ReadValue(HKEY_CURRENT_USER, UninstallKey, "QuietUninstallString").Text());
    EXPECT_EQ(Quoted(In(folder, "Pictrove.exe")), wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove").Text());
}

// What a setup that never got anywhere must have left: nothing.
void ExpectNothingInstalled()
{
    EXPECT_FALSE(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath").found);
    EXPECT_FALSE(wt::KeyExists(HKEY_CURRENT_USER, UninstallKey));
    EXPECT_FALSE(wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove").found);
    EXPECT_FALSE(acttest::FileExists(StartMenuShortcut()));
}

// Removes every trace of an installation, so the tests of one prefix start alike.
void ForgetInstallations(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        acttest::RemoveTree(folder);
        for (const char* suffix : {".setup-new", ".setup-old"})
            acttest::RemoveTree(folder + suffix);
    }
    DeleteFileA(StartMenuShortcut().c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, UninstallKey);
    wt::DeleteSettings();
}

// ---- a folder the user cannot write, a file the setup cannot move ------------------------------

class Unwritable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForgetInstallations({DefaultInstallFolder()});
        InstallSilently();
        old = DefaultInstallFolder();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 1);
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptAStart", 1);
        wt::WriteString(HKEY_CURRENT_USER, wt::RunKey, "Pictrove", Quoted(In(old, "Pictrove.exe")).c_str());
    }
    void TearDown() override
    {
        wt::Close(&app);
        if (HWND running = RunningMainWindow())
            QuitRunning(running);
        ForgetInstallations({old});
    }
    // The program ended in order for the setup, and the setup started the old one again.
    void ExpectEndedAndRestartedFromTheOldFolder()
    {
        DWORD code = 12345;
        ASSERT_TRUE(wt::WaitExit(app, 1000, &code)) << "setup ended the running program";
        EXPECT_EQ(0u, code) << "in order";
        HWND restarted = nullptr;
        ASSERT_TRUE(wt::WaitFor([&] { return (restarted = RunningMainWindow()) != nullptr; }, 15000))
            << "the program setup ended runs again";
        EXPECT_EQ(In(old, "Pictrove.exe"), ProgramOf(restarted));
    }
    std::string old;
    wt::App app;
};

TEST_F(Unwritable, AReadOnlyFolderLeavesTheInstallationAndItsProgramAsTheyWere)
{
    const std::string readOnly = DriveOf("PICTROVE_READONLY_DRIVE");
    ASSERT_FALSE(readOnly.empty()) << "run by the harness with --readonly-drive";
    ASSERT_TRUE(wt::StartPictroveAt(In(old, "Pictrove.exe"), &app));

    DWORD code = 12345;
    ASSERT_TRUE(RunSetup("/S /D=" + readOnly + "\\pic", &code));
    EXPECT_EQ(2u, code);
    ExpectEndedAndRestartedFromTheOldFolder();
    ExpectStillInstalledIn(old);
    EXPECT_TRUE(FolderContents(readOnly + "\\").empty());

    // AppPath still names the working folder, so a plain update goes there and succeeds.
    InstallSilently();
    ExpectInstalledIn(old);
    EXPECT_TRUE(wt::WaitFor([] { return RunningMainWindow() != nullptr; }, 15000)) << "started again";
}

// A file of the old installation that cannot be moved (held open without sharing) stops the
// update after some files were moved aside already: those come back, the new ones go.
TEST_F(Unwritable, AnOldFileInUseStopsTheUpdateWithEveryOldFileBack)
{
    // Marked, to tell the old installation's files from the new ones.
    const std::string page = In(old, "Manual\\index.html"), uninstaller = In(old, "Uninstall.exe");
    acttest::WriteFile(page, "the old page");
    acttest::WriteFile(uninstaller, "the old uninstaller");
    ASSERT_TRUE(wt::StartPictroveAt(In(old, "Pictrove.exe"), &app));
    HANDLE held = CreateFileA(In(old, "Manual\\style.css").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    DWORD code = 12345;
    bool ended = RunSetup("/S", &code);
    CloseHandle(held);
    ASSERT_TRUE(ended);
    EXPECT_EQ(2u, code);
    ExpectEndedAndRestartedFromTheOldFolder();
    EXPECT_EQ("the old page", TextOf(page));
    EXPECT_EQ("the old uninstaller", TextOf(uninstaller));
    EXPECT_TRUE(SameFile(In(old, "Pictrove.exe"), wt::PictroveExe()));
    EXPECT_EQ(BuiltManual(), FolderContents(In(old, "Manual")));
    EXPECT_FALSE(FolderExists(old + ".setup-new"));
    EXPECT_FALSE(FolderExists(old + ".setup-old"));
    EXPECT_EQ(old, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath").Text());
}

// ---- a drive that fills up during the install --------------------------------------------------

class FullDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        drive = DriveOf("PICTROVE_TMPFS_DRIVE");
        ASSERT_FALSE(drive.empty()) << "run by the harness with --tmpfs-drive";
        ForgetInstallations({drive + "\\pic", drive + "\\fresh"});
        DeleteFileA((drive + "\\filler").c_str());
    }
    void TearDown() override
    {
        DeleteFileA((drive + "\\filler").c_str());
        ForgetInstallations({drive + "\\pic", drive + "\\fresh"});
    }
    // Fills the drive with a file of its own, then gives back room for the program alone and a
    // little more: the setup's first file fits, the whole installation does not.
    void FillLeavingRoomForTheProgram()
    {
        const ULONGLONG room = acttest::ReadFile(wt::PictroveExe()).size() + 24 * 1024;
        ULONGLONG free = 0;
        ASSERT_TRUE(wt::FillDrive(drive, room, &free));
        ASSERT_LE(free, room + 8192u) << "the drive is nearly full";
        ASSERT_GE(free, room - 8192u);
    }
    std::string drive;
};

TEST_F(FullDrive, AnUpdateThatRunsOutOfRoomLeavesTheInstallationWhole)
{
    const std::string folder = drive + "\\pic";
    InstallSilently(folder);
    wt::WriteString(HKEY_CURRENT_USER, wt::RunKey, "Pictrove", Quoted(In(folder, "Pictrove.exe")).c_str());
    FillLeavingRoomForTheProgram();

    DWORD code = 12345;
    ASSERT_TRUE(RunSetup("/S", &code));
    EXPECT_EQ(2u, code);
    ExpectStillInstalledIn(folder);
    EXPECT_EQ(std::vector<std::string>({"filler", "pic"}), FolderContents(drive + "\\")) << "no staging left";
}

TEST_F(FullDrive, AFreshInstallThatRunsOutOfRoomLeavesNothing)
{
    FillLeavingRoomForTheProgram();
    DWORD code = 12345;
    ASSERT_TRUE(RunSetup("/S /D=" + drive + "\\fresh", &code));
    EXPECT_EQ(2u, code);
    ExpectNothingInstalled();
    EXPECT_EQ(std::vector<std::string>({"filler"}), FolderContents(drive + "\\"));
}

// ---- setups at once -------------------------------------------------------------------------

// Started at the same moment into eight folders, each setup waits for the one before and then
// moves the installation: all end well, one installation remains, and the registry names it.
// Setups started together also race for NSIS's plug-ins folder, which made one of them quit at
// its start in about a third of such rounds under Wine before the setup made that folder itself.
TEST(SetupsAtOnce, StartedTogetherIntoEightFoldersLeaveOneInstallation)
{
    wt::DeleteSettings();
    const int count = 8, rounds = 3;
    std::vector<std::string> folders;
    for (int i = 0; i < count; ++i)
        folders.push_back("C:\\Setup" + std::to_string(i) + "\\Pictrove");
    for (int round = 0; round < rounds; ++round) {
        std::vector<PROCESS_INFORMATION> setups(count);
        for (int i = 0; i < count; ++i) {
            std::string line = Quoted(SetupExe()) + " /S /D=" + folders[i];
            std::vector<char> buffer(line.begin(), line.end());
            buffer.push_back('\0');
            STARTUPINFOA startup = {};
            startup.cb = sizeof startup;
            ASSERT_TRUE(CreateProcessA(SetupExe().c_str(), buffer.data(), NULL, NULL, FALSE, CREATE_SUSPENDED,
                                       NULL, NULL, &startup, &setups[i]));
        }
        const DWORD resumed = GetTickCount();
        std::vector<HANDLE> processes;
        for (const PROCESS_INFORMATION& setup : setups) {
            ResumeThread(setup.hThread);
            processes.push_back(setup.hProcess);
        }
        ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(DWORD(count), processes.data(), TRUE, 120000))
            << "the setups did not end";
        const DWORD took = GetTickCount() - resumed;
        for (int i = 0; i < count; ++i) {
            DWORD code = 12345;
            GetExitCodeProcess(setups[i].hProcess, &code);
            EXPECT_EQ(0u, code) << "round " << round << ", setup into " << folders[i] << " (all ended after "
                                << took << " ms)";
            CloseHandle(setups[i].hThread);
            CloseHandle(setups[i].hProcess);
        }
    }

    const std::string installed = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath").Text();
    ASSERT_NE(folders.end(), std::find(folders.begin(), folders.end(), installed)) << installed;
    ExpectInstalledIn(installed);
    EXPECT_EQ(In(installed, "Pictrove.exe"), ShortcutTarget(StartMenuShortcut()));
    for (const std::string& other : folders) {
        if (other != installed) {
            EXPECT_FALSE(FolderExists(other)) << "left: " << testing::PrintToString(FolderContents(other));
        }
    }
    EXPECT_EQ(std::vector<std::string>(), TemporaryEntries("ns")) << "the setups' temporary files and folders";
}

}  // namespace
