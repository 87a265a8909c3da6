// Wine-side test of the setup and its removal in a folder whose name has Cyrillic, Chinese and an emoji.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/installer_support.h"
#include "tests/wine/wide_support.h"

using namespace insttest;
using namespace widetest;

namespace {

const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Runs a program by its wide command line and waits for it; false when it does not end in time.
bool RunWide(const std::wstring& commandLine, DWORD* code, DWORD timeoutMs = 120000)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    if (!CreateProcessW(NULL, line.data(), NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return false;
    bool ended = wt::WaitFor([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
    GetExitCodeProcess(process.hProcess, code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

// The installed program's main window once it is up (the instance value names it); null on timeout.
HWND WaitInstance()
{
    HWND window = nullptr;
    wt::WaitFor([&] {
        window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(
            wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove").Dword()));
        return window && IsWindow(window);
    }, 15000);
    return window && IsWindow(window) ? window : nullptr;
}

TEST(Names, SetupAndRemovalInAFolderOfAnyScript)
{
    ASSERT_FALSE(SetupExe().empty()) << "PICTROVE_SETUP is not set (run through the harness)";
    wt::DeleteSettings();
    const std::wstring folder = W("C:\\Программы 程序 📷\\Pictrove");
    DWORD code = 12345;
    ASSERT_TRUE(RunWide(L"\"" + W(SetupExe()) + L"\" /S /D=" + folder, &code)) << "setup did not end";
    ASSERT_EQ(0u, code);

    // The files under their real names, and the folder recorded as it is.
    EXPECT_EQ(std::vector<std::wstring>({L"Manual", L"Pictrove.exe", L"Uninstall.exe"}), NamesIn(folder));
    EXPECT_FALSE(NamesIn(folder + L"\\Manual").empty());
    EXPECT_EQ(folder, ReadTextW(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath"));
    EXPECT_EQ(folder, ReadTextW(HKEY_CURRENT_USER, UninstallKey, "InstallLocation"));

    // The installed program reads that folder: F1 finds the manual in it, and the automatic start
    // is written from it.
    PageOpener browser;
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptAStart", 1);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program = {};
    std::wstring exe = folder + L"\\Pictrove.exe";
    ASSERT_TRUE(CreateProcessW(exe.c_str(), NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &program));
    HWND main = WaitInstance();
    EXPECT_TRUE(main) << "the installed program did not start";
    if (main) {
        EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(main) != FALSE; }, 10000));
        SetForegroundWindow(main);
        EXPECT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == main; }, 3000));
        wt::KeyPress(VK_F1);
        // The stand-in browser writes the page's name in its own code page: the folder's letters
        // become question marks there, so only the page's own part is compared.
        EXPECT_TRUE(wt::WaitFor([&] { return browser.Opened().size() == 1; }, 10000)) << "no manual opened";
        if (browser.Opened().size() == 1) {
            const std::string page = browser.Opened()[0], end = "\\Pictrove\\Manual\\index.html";
            EXPECT_TRUE(page.size() > end.size() && page.compare(page.size() - end.size(), end.size(), end) == 0)
                << page;
        }
        PostMessageA(main, WM_COMMAND, 1003, 0);   // Quit: no capture, so no question
    }
    EXPECT_TRUE(wt::WaitFor([&] { return WaitForSingleObject(program.hProcess, 0) == WAIT_OBJECT_0; }, 10000));
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
    EXPECT_EQ(L"\"" + exe + L"\"", ReadTextW(HKEY_CURRENT_USER, RunKey, "Pictrove"));

    // Removal, as Apps & features runs it: the folder, the entry and the automatic start go.
    const std::wstring uninstall = ReadTextW(HKEY_CURRENT_USER, UninstallKey, "QuietUninstallString");
    EXPECT_EQ(L"\"" + folder + L"\\Uninstall.exe\" /S", uninstall);
    ASSERT_TRUE(RunWide(uninstall, &code));
    EXPECT_TRUE(wt::WaitFor([] { return !wt::KeyExists(HKEY_CURRENT_USER, UninstallKey); }, 60000));
    EXPECT_TRUE(wt::WaitFor([&] { return !FolderExistsW(folder); }, 20000)) << "the folder stays";
    EXPECT_EQ(L"(none)", ReadTextW(HKEY_CURRENT_USER, RunKey, "Pictrove"));
    EXPECT_EQ(L"(none)", ReadTextW(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath"));
    RemoveTreeW(W("C:\\Программы 程序 📷"));
    wt::DeleteSettings();
}

}  // namespace
