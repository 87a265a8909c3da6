// Wine-side tests of the setup's and the uninstaller's pages as a user goes through them: the finish page's offers, the removal of the settings.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/installer_support.h"

using namespace insttest;

namespace {

const char KeyboardKey[] = "Control Panel\\Keyboard";
const char SnippingValue[] = "PrintScreenKeyForSnippingEnabled";

// What a window search looks for: the class, and the start of the text (or a part of it).
struct Search {
    const char* className;
    std::string text;
    bool anywhere;   // the text may stand anywhere in the window's text
    HWND found;
};

BOOL CALLBACK Matches(HWND window, LPARAM context)
{
    Search* s = reinterpret_cast<Search*>(context);
    std::string text = wt::TextOf(window);
    bool named = s->anywhere ? text.find(s->text) != std::string::npos : text.compare(0, s->text.size(), s->text) == 0;
    if (IsWindowVisible(window) && wt::ClassOf(window) == s->className && named) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of any process whose caption contains `caption`; null on timeout.
HWND WaitWizard(const char* caption, DWORD timeoutMs = 20000)
{
    Search search = {"#32770", caption, true, nullptr};
    wt::WaitFor([&] {
        search.found = nullptr;
        EnumWindows(Matches, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, timeoutMs);
    return search.found;
}

// A visible control of the wizard's current page (a descendant window) whose class is `className`
// and whose text starts with `text` ("" for any).
HWND FindControl(HWND wizard, const char* className, const std::string& text)
{
    Search search = {className, text, false, nullptr};
    EnumChildWindows(wizard, Matches, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitControl(HWND wizard, const char* className, const std::string& text, DWORD timeoutMs = 30000)
{
    HWND found = nullptr;
    wt::WaitFor([&] { return (found = FindControl(wizard, className, text)) != nullptr; }, timeoutMs);
    return found;
}

// The wizard's Next / Install / Finish / Close button (id 1), pressed once it is enabled.
void PressNext(HWND wizard)
{
    HWND next = GetDlgItem(wizard, IDOK);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowEnabled(next) != FALSE; }, 30000));
    PostMessageA(next, BM_CLICK, 0, 0);
}

// A message box of the process of `window` other than that window; null on timeout.
HWND WaitMessageBoxBeside(HWND window, DWORD timeoutMs = 10000)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HWND found = nullptr;
    wt::WaitFor([&] {
        for (HWND candidate : wt::TopWindowsOf(pid))
            if (candidate != window && IsWindowVisible(candidate) && wt::ClassOf(candidate) == "#32770" &&
                GetDlgItem(candidate, 0xFFFF))
                found = candidate;
        return found != nullptr;
    }, timeoutMs);
    return found;
}

std::string WithoutReturns(std::string text)
{
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain += c;
    return plain;
}

void SetSnippingSetting(bool on)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyboardKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (on) {
        DWORD one = 1;
        RegSetValueExA(key, SnippingValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    } else {
        RegDeleteValueA(key, SnippingValue);
    }
    RegCloseKey(key);
}

// Through the setup's pages into the suggested folder, up to the finish page; returns the wizard.
HWND InstallToTheFinishPage(wt::App* setup)
{
    EXPECT_TRUE(wt::StartProcess(SetupExe().c_str(), "", setup));
    HWND wizard = WaitWizard("Setup");
    if (!wizard)
        return nullptr;
    PressNext(wizard);   // welcome
    EXPECT_TRUE(WaitControl(wizard, "Edit", ""));   // the folder field of the directory page
    PressNext(wizard);   // the suggested folder: install
    if (!WaitControl(wizard, "Button", "&Start Pictrove now", 60000))
        return nullptr;
    return wizard;
}

// With Print Screen given to the Snipping Tool, the finish page offers it to Pictrove, and a
// tick turns the setting off before the program starts; "Open the manual" with no program for
// web pages says so as F1 does.
TEST(FirstRun, TheFinishPageOffersPrintScreenAndTellsWhenNothingOpensTheManual)
{
    wt::DeleteSettings();
    SetSnippingSetting(true);
    // No program opens pages: the prefix's .html names a type without any.
    wt::WriteString(HKEY_CLASSES_ROOT, ".html", "", "PictroveNoProgram");
    wt::WriteString(HKEY_CURRENT_USER, "Software\\Classes\\.html", "", "PictroveNoProgram");

    wt::App setup;
    HWND wizard = InstallToTheFinishPage(&setup);
    ASSERT_TRUE(wizard);
    HWND offer = FindControl(wizard, "Button", "&Give Print Screen to Pictrove");
    ASSERT_TRUE(offer) << "offered while the Snipping Tool has the key";
    EXPECT_EQ(SendMessageA(offer, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a Windows setting changes only when asked";
    wt::TakeScreenshot("installer_finish_page");
    SendMessageA(offer, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(offer, BM_GETCHECK, 0, 0), BST_CHECKED);
    HWND start = FindControl(wizard, "Button", "&Start Pictrove now");
    if (SendMessageA(start, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageA(start, BM_CLICK, 0, 0);
    HWND manual = FindControl(wizard, "Button", "Open the &manual");
    ASSERT_TRUE(manual);
    SendMessageA(manual, BM_CLICK, 0, 0);
    PressNext(wizard);   // Finish

    HWND box = WaitMessageBoxBeside(wizard);
    ASSERT_TRUE(box) << "told, not silently nothing";
    EXPECT_EQ(WithoutReturns(acttest::MessageText(box)),
              "The manual could not be opened:\n" + DefaultInstallFolder() +
                  "\\Manual\\index.html\nNo program is set up to open web pages (.html files).");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 12345;
    EXPECT_TRUE(wt::WaitExit(setup, 20000, &code));
    EXPECT_EQ(0u, code);
    wt::Close(&setup);
    wt::RegValue setting = wt::ReadValue(HKEY_CURRENT_USER, KeyboardKey, SnippingValue);
    EXPECT_TRUE(setting.found && setting.type == REG_DWORD && setting.Dword() == 0) << "turned off";
    SetSnippingSetting(false);
}

// Without the Snipping Tool's setting nothing is offered. The removal keeps the settings unless
// they are ticked; ticked, they go too, and the uninstaller leaves no folder of its own behind.
TEST(FirstRun, RemovalOffersTheSettingsUntickedAndLeavesNoTemporaryFolder)
{
    wt::DeleteSettings();
    SetSnippingSetting(false);
    wt::App setup;
    HWND wizard = InstallToTheFinishPage(&setup);
    ASSERT_TRUE(wizard);
    EXPECT_FALSE(FindControl(wizard, "Button", "&Give Print Screen")) << "nothing to give";
    HWND start = FindControl(wizard, "Button", "&Start Pictrove now");
    if (SendMessageA(start, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageA(start, BM_CLICK, 0, 0);
    PressNext(wizard);
    ASSERT_TRUE(wt::WaitExit(setup, 20000, nullptr));
    wt::Close(&setup);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptDefAct", 5);   // settings of the user's

    // The uninstaller hands over to a copy of itself in the temporary folder and ends.
    wt::App uninstaller;
    ASSERT_TRUE(wt::StartProcess((DefaultInstallFolder() + "\\Uninstall.exe").c_str(), "", &uninstaller));
    wizard = WaitWizard("Uninstall");
    ASSERT_TRUE(wizard);
    HWND tree = WaitControl(wizard, "SysTreeView32", "");
    ASSERT_TRUE(tree);
    HTREEITEM program = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    HTREEITEM settings = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(program)));
    ASSERT_TRUE(program && settings);
    auto state = [&](HTREEITEM item) { return SendMessageA(tree, TVM_GETITEMSTATE, WPARAM(item), TVIS_STATEIMAGEMASK) >> 12; };
    // A removal needs no room: no "Space required: 0.0 KB" on the page.
    EXPECT_FALSE(FindControl(wizard, "Static", "Space required"));
    wt::TakeScreenshot("installer_removal_components");
    const LRESULT unticked = state(settings);
    EXPECT_NE(unticked, state(program)) << "the program is ticked, the settings are not";
    // Ticked as a user does: a click on it (the list ticks an item clicked on its box or its name).
    SetForegroundWindow(wizard);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == wizard; }, 3000));
    RECT box;
    GetWindowRect(tree, &box);
    const int height = static_cast<int>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    wt::Click(box.left + 60, box.top + 2 + height + height / 2);   // the name of the second item
    ASSERT_TRUE(wt::WaitFor([&] { return state(settings) != unticked; }, 3000)) << "ticked";
    wt::PumpFor(300);
    ASSERT_NE(state(settings), unticked) << "and it stays so";
    EXPECT_FALSE(FindControl(wizard, "Static", "Space required")) << "nor once a section is ticked";
    wt::TakeScreenshot("installer_removal_settings");
    PressNext(wizard);   // to the confirmation
    PressNext(wizard);   // Uninstall
    ASSERT_TRUE(wt::WaitFor([] { return !wt::KeyExists(HKEY_CURRENT_USER, UninstallKey); }, 60000));
    PressNext(wizard);   // Close
    wt::WaitExit(uninstaller, 10000, nullptr);
    wt::Close(&uninstaller);
    EXPECT_FALSE(wt::KeyExists(HKEY_CURRENT_USER, wt::SettingsKey)) << "the settings went too";
    EXPECT_FALSE(FolderExists(DefaultInstallFolder()));
    EXPECT_TRUE(wt::WaitFor([] { return TemporaryEntries("~nsu").empty(); }, 20000))
        << "left: " << testing::PrintToString(TemporaryEntries("~nsu"));
}

}  // namespace
