// Helpers of the setup's and the help's Wine-side tests: run the setup, read its shortcut, a stand-in web browser.
#ifndef PICTROVE_INSTALLER_SUPPORT_H
#define PICTROVE_INSTALLER_SUPPORT_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/support/wine_support.h"

namespace insttest {

extern const char* const UninstallKey;   // Software\Microsoft\Windows\CurrentVersion\Uninstall\Pictrove
extern const DWORD InstanceTag;          // what the program keeps in its main window's user data

// The built setup, from PICTROVE_SETUP (set by the harness); "" when not set.
std::string SetupExe();
// Runs the setup with `arguments` ("/S", "/S /D=C:\x") and waits for it; false when it does not
// end within the time, with its exit code in *code otherwise.
bool RunSetup(const std::string& arguments, DWORD* code, DWORD timeoutMs = 120000);
// Silent setup into the suggested folder (or `folder`); the test fails unless it ends with 0.
void InstallSilently(const std::string& folder = "");

// Tests of a suite that installs once, silently, into the suggested folder; each test ends the
// program it started (app) in order.
class InstalledSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void TearDown() override;
    wt::App app;
};

// The folder setup suggests: Programs\Pictrove in the user's local application data.
std::string DefaultInstallFolder();
// The Start-menu shortcut setup makes, and the program a shortcut starts ("" when unreadable).
std::string StartMenuShortcut();
std::string ShortcutTarget(const std::string& shortcut);
// The quiet uninstall command of the Apps & features entry, run as Windows would run it. The
// uninstaller hands over to a copy of itself and ends at once, so this waits until the entry is
// gone (or `timeoutMs` passed); false on timeout.
bool RunQuietUninstall(DWORD timeoutMs = 120000);

// A stand-in web browser for .html pages in this prefix: each page it is asked to open becomes a
// line of Opened(). Restores the prefix's own handler when it goes.
class PageOpener {
public:
    PageOpener();
    ~PageOpener();
    std::vector<std::string> Opened() const;
    void Clear() const;
private:
    std::string opener_, record_, previousClass_;
};

std::string In(const std::string& folder, const std::string& name);   // folder\name
std::string Quoted(const std::string& text);
// The manual pages as the build put them beside Pictrove.exe.
std::vector<std::string> BuiltManual();
// The installation's files as a user would find them in `folder` (the built ones, unchanged), and
// AppPath and the Apps entry naming it.
void ExpectInstalledIn(const std::string& folder);
// The running instance that the instance value names, if it carries the program's tag; else null.
HWND RunningMainWindow();
// The program file of the process that owns `window`.
std::string ProgramOf(HWND window);
// Ends an instance that setup started (not a process of the test) in order.
void QuitRunning(HWND window);
// Names in the temporary folder that start with `prefix`: "~nsu" for the folders the uninstaller's
// copies of itself ran from, "ns" for everything an NSIS setup makes there.
std::vector<std::string> TemporaryEntries(const char* prefix);

// Names in a folder (files and folders, without "." and ".."), sorted; empty when it is absent.
std::vector<std::string> FolderContents(const std::string& folder);
bool FolderExists(const std::string& folder);
// Byte-for-byte the same content.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace insttest

#endif
