// Helpers of the Edit / Save and About pages' Wine-side tests: start on a page, find its controls, read what was kept.
#include "tests/wine/pages_editabout_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/wine/shell_support.h"

namespace eatest {

// Prepares the registry, starts the program and brings one of its pages to the front, then offers
// helpers to read back what the program kept. Settings are written before the start, so the
// program finds them when it comes up. Each step of StartOnPage waits for the one before, and a
// failed step ends it with null. A test then works on the page and finishes with QuitAndReadText,
// which must end the program before it reads the registry.
HWND StartOnPage(wt::App* app, int tab, const std::string& editor, const std::string& series, int fileType)
{
    wt::DeleteSettings();
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 0);
    wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtPrgPath", editor.c_str());
    wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath", series.c_str());
    if (fileType >= 0)
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "EdtFmt", static_cast<DWORD>(fileType));
    if (!shelltest::StartReady(app))
        return nullptr;
    if (!wt::WaitFor([&] { return IsWindowVisible(app->main) != FALSE; }, 10000))
        return nullptr;
    if (!ClickTab(app->main, tab))
        return nullptr;
    // One control id for each tab index, by which the tab's page is recognised. Tabs 1 and 3 have
    // 0: they are clicked, but the result is null. The index must lie between 0 and 4.
    static const int heldBy[] = {1005, 0, EditorFieldId, 0, LinkId};
    HWND page = heldBy[tab] ? shelltest::PageHolding(app->main, heldBy[tab]) : nullptr;
    if (page && !wt::WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 5000))
        return nullptr;
    return page;
}

bool ClickTab(HWND main, int tab)
{
    // A click taken at a late pointer position selects nothing; the user would click again.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (shelltest::ClickTab(main, tab))
            return true;
    return false;
}

std::string QuitAndReadText(wt::App* app, const char* name)
{
    shelltest::QuitAndExpectZero(app);
    wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, name);
    EXPECT_TRUE(value.found) << name;
    return value.Text();
}

void ClearFocusedField()
{
    wt::KeyPress(VK_HOME);
    wt::KeyChord(VK_SHIFT, VK_END);
    wt::KeyPress(VK_DELETE);
}

HWND WaitDialogOf(const wt::App& app, DWORD timeoutMs)
{
    return shelltest::WaitMessageBox(app.pid, app.main, timeoutMs);
}

bool WaitDialogsGone(const wt::App& app, DWORD timeoutMs)
{
    // The windows are listed anew at each poll. Message boxes count as well, since they share the
    // system's dialog class.
    return wt::WaitFor([&] {
        for (HWND window : wt::TopWindowsOf(app.pid))
            if (window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770")
                return false;
        return true;
    }, timeoutMs);
}

std::string TestFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string folder = path;
    // Keeps the last backslash, so "C:\t\a.exe" gives "C:\t\".
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Binary mode writes line ends unchanged. If the file can't be opened, the assertion leaves
    // only this helper and the calling test runs on.
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out) << path;
    std::fwrite(content.data(), 1, content.size(), out);
    std::fclose(out);
}

std::string ReadFile(const std::string& path)
{
    std::string content;
    // A file that can't be opened reads as empty text, just like an empty file.
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return content;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0)
        content.append(block, got);
    std::fclose(in);
    return content;
}

}  // namespace eatest
