// Wine-side tests of the help of an installed Pictrove: F1 opens the manual, help mode shows a control's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/wine/actions_support.h"
#include "tests/wine/installer_support.h"
#include "tests/wine/shell_support.h"

using namespace insttest;

namespace {

// Drives the installed program's help from outside, as a user would, and compares what appears
// with the manual's path or with texts read from the program's own resources. F1 is a real key
// press, and the page it opens is read from the browser member; help mode is imitated with window
// messages, and its pop-up is found by window class. Most tests go through Start, which must write
// the settings before the program is launched. Each pop-up has to be gone before the next request,
// or the wait would find the old one.
const char TipClass[] = "PictroveHelpTipWnd";
const char NoTopic[] = "No help topic is associated with this item. Press F1 for the manual.";

std::string InstalledExe()
{
    return DefaultInstallFolder() + "\\Pictrove.exe";
}

std::string ContentsPage()
{
    return DefaultInstallFolder() + "\\Manual\\index.html";
}

// A control's help text as the program's resources hold it: the record of its id in the table of
// 16-bit ids, each followed by its zero-terminated text.
std::string ResourceText(int id, const std::string& exe = InstalledExe())
{
    // Loaded as a data file, the program is only mapped for its resources and none of its code
    // runs. Any failure from here on leaves the text empty, which is also the result for an id
    // without a record.
    HMODULE program = LoadLibraryExA(exe.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    std::string text;
    HRSRC found = program ? FindResourceA(program, MAKEINTRESOURCEA(IDR_HELPTEXTS), RT_RCDATA) : NULL;
    HGLOBAL loaded = found ? LoadResource(program, found) : NULL;
    const char* table = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (table) {
        // Copied with its explicit size, because the table is full of zero bytes and a plain C
        // string would end at the first.
        std::string records(table, SizeofResource(program, found));
        for (size_t at = 0; at + 2 < records.size() && text.empty();) {
            // The search starts after the two id bytes, since one of them may itself be zero, as
            // in 1024 (00 04).
            size_t end = records.find('\0', at + 2);
            if (end == std::string::npos)
                break;
            // The id is stored low byte first: EC 03 48 69 00 gives 0xEC | 0x03 << 8 = 1004, and
            // with the zero at offset 4 the text is the 2 bytes "Hi". The next record then starts
            // at 5. The casts keep bytes above 0x7F from turning negative.
            if ((static_cast<unsigned char>(records[at]) | static_cast<unsigned char>(records[at + 1]) << 8) == id)
                text = records.substr(at + 2, end - at - 2);
            at = end + 1;
        }
    }
    // The text is already a copy, so the mapping that table points into can go.
    if (program)
        FreeLibrary(program);
    return text;
}

HWND VisibleTip(DWORD pid)
{
    HWND tip = wt::FindTopWindow(pid, TipClass, nullptr);
    // A hidden pop-up counts as none, so waiting for it to close works whether the program hides
    // or destroys the window.
    return tip && IsWindowVisible(tip) ? tip : nullptr;
}

class Help : public InstalledSuite {
protected:
    // The installed program, its main window shown, with this AppPath.
    void Start(const std::string& appPath)
    {
        // The old settings go first; deleting them later would also remove the two values written
        // here for the coming start.
        wt::DeleteSettings();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 0);
        wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath", appPath.c_str());
        ASSERT_TRUE(wt::StartPictroveAt(InstalledExe(), &app));
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != FALSE; }, 10000));
    }
    void PressF1()
    {
        // Key presses go to the foreground window, so F1 is held back until the main window really
        // is in front.
        SetForegroundWindow(app.main);
        ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 3000));
        wt::KeyPress(VK_F1);
    }
    // What the caption's help button of `window` (the main window unless given) and a click on
    // `control` in help mode send.
    void AskHelpOn(HWND control, HWND window = nullptr)
    {
        SendMessageA(window ? window : app.main, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        RECT r;
        GetWindowRect(control, &r);
        // Built as Windows fills it for a click in help mode: the control's id and handle, and its
        // centre in screen coordinates as the mouse position.
        HELPINFO info = {sizeof info, HELPINFO_WINDOW, GetDlgCtrlID(control), control, 0,
                         {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
        SendMessageA(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    }
    HWND WaitTip()
    {
        HWND tip = nullptr;
        // The lambda stores each poll's result in tip, so a timeout returns null and the caller
        // has to assert on it.
        wt::WaitFor([&] { return (tip = VisibleTip(app.pid)) != nullptr; }, 3000);
        return tip;
    }
    PageOpener browser;
};

TEST_F(Help, F1OnEveryPageOpensTheInstalledContentsPage)
{
    Start(DefaultInstallFolder());
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        if (tab > 0) {
            ASSERT_TRUE(shelltest::ClickTab(app.main, tab));
        }
        // Forgetting the pages of earlier tabs lets the count of 1 below stand for this key press
        // alone.
        browser.Clear();
        PressF1();
        ASSERT_TRUE(wt::WaitFor([&] { return browser.Opened().size() == 1; }, 10000));
        EXPECT_EQ(ContentsPage(), browser.Opened()[0]);
        EXPECT_TRUE(acttest::NoDialogFor(app, 300)) << "no message";
    }
}

TEST_F(Help, HelpModeShowsTheControlsOwnTextBesideIt)
{
    Start(DefaultInstallFolder());
    // Each row is one control to ask about; together they cover the main window, all five tabs and
    // both ways of closing the pop-up.
    struct Row {
        int tab;   // -1: the main window itself
        int id;
        bool byKey;   // dismissed by a key, else by a click on it
    } const rows[] = {
        {-1, 1004, true}, {0, 1007, false}, {1, 1015, true}, {1, 1021, false},
        {2, 1029, true},  {3, 1038, false}, {3, 1070, true}, {4, 1061, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "control " << row.id);
        if (row.tab >= 0) {
            ASSERT_TRUE(shelltest::ClickTab(app.main, row.tab));
        }
        HWND parent = row.tab < 0 ? app.main : shelltest::PageHolding(app.main, row.id);
        ASSERT_TRUE(parent);
        HWND control = GetDlgItem(parent, row.id);
        const std::string expected = ResourceText(row.id);
        // An empty text would mean the lookup failed, and comparing the pop-up with it would prove
        // nothing.
        ASSERT_FALSE(expected.empty()) << "the program holds a text for it";

        AskHelpOn(control);
        HWND tip = WaitTip();
        ASSERT_TRUE(tip);
        EXPECT_EQ(expected, wt::TextOf(tip));
        RECT at, beside;
        GetWindowRect(control, &at);
        GetWindowRect(tip, &beside);
        // Up to 12 pixels of gap are allowed on either side: for a control from 180 to 200, the
        // pop-up may start at 200 to 212 or end at 168 to 180.
        EXPECT_TRUE((beside.top >= at.bottom && beside.top <= at.bottom + 12) ||
                    (beside.bottom <= at.top && beside.bottom >= at.top - 12))
            << "just below or above the control";
        EXPECT_TRUE(beside.left <= at.right && beside.right >= at.left) << "at the control";
        if (row.id == 1038)
            wt::TakeScreenshot("help_tip_zoom_field");

        if (row.byKey) {
            // Escape would land in another window if it were sent before the pop-up is in front.
            ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == tip; }, 3000)) << "keys reach it";
            wt::KeyPress(VK_ESCAPE);
        } else {
            wt::Click((beside.left + beside.right) / 2, (beside.top + beside.bottom) / 2);
        }
        EXPECT_TRUE(wt::WaitFor([&] { return !VisibleTip(app.pid); }, 3000));
        // Leaves time for a key or click that slipped through to act on the main window before
        // that window is checked.
        wt::PumpFor(200);
        EXPECT_TRUE(IsWindowVisible(app.main)) << "the key or click went to the pop-up alone";
        EXPECT_TRUE(acttest::NoDialogFor(app, 100));
    }
    EXPECT_TRUE(browser.Opened().empty()) << "help mode opens no page";
}

TEST_F(Help, APlainLabelGetsTheGeneralTextAndAClickElsewhereClosesIt)
{
    Start(DefaultInstallFolder());
    HWND page = shelltest::PageHolding(app.main, 1005);
    HWND label = nullptr;
    // The label is looked up by its caption among the direct children of the page that holds
    // control 1005.
    for (HWND child = GetWindow(page, GW_CHILD); child && !label; child = GetWindow(child, GW_HWNDNEXT))
        if (wt::TextOf(child) == "Dimensions:")
            label = child;
    ASSERT_TRUE(label);
    AskHelpOn(label);
    HWND tip = WaitTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(NoTopic, wt::TextOf(tip));
    // A click on the main window, away from the pop-up, closes it and presses nothing.
    RECT frame;
    GetWindowRect(app.main, &frame);
    wt::Click(frame.left + 20, frame.bottom - 8);
    EXPECT_TRUE(wt::WaitFor([&] { return !VisibleTip(app.pid); }, 3000));
    EXPECT_TRUE(IsWindowVisible(app.main));
}

TEST_F(Help, TheAdjustDialogsHelpButtonShowsItsControlsTexts)
{
    acttest::Options options;   // the main window hidden, as it opens after a capture
    options.defaultAction = 0;   // the capture opens the main window
    options.captureMode = 2;
    acttest::StartWith(options, &app);
    acttest::PressHotKey();
    ASSERT_TRUE(acttest::WaitMainVisible(app, true));
    // Posted rather than sent: a sent message could not return while the dialog it opens is
    // running, and the test would hang before reaching it.
    PostMessageA(acttest::ActionsPage(app), WM_COMMAND, 1006, 0);
    HWND dialog = acttest::WaitDialog(app, 5000);
    ASSERT_TRUE(dialog);
    HWND picture = FindWindowExA(dialog, NULL, "PictroveDisplayWnd", NULL);
    ASSERT_TRUE(picture);
    // The picture took the place of a placeholder and has no control id of its own.
    for (HWND control : {GetDlgItem(dialog, 1014), picture}) {
        // The picture is expected to show the text of id 1011, though the window itself cannot
        // report that id.
        int id = control == picture ? 1011 : 1014;
        SCOPED_TRACE(id);
        AskHelpOn(control, dialog);
        HWND tip = WaitTip();
        ASSERT_TRUE(tip);
        // This test starts the program through acttest, not Start, so the expected text is read
        // from PictroveExe instead of the installed copy.
        EXPECT_EQ(ResourceText(id, wt::PictroveExe()), wt::TextOf(tip));
        wt::KeyPress(VK_ESCAPE);
        EXPECT_TRUE(wt::WaitFor([&] { return !VisibleTip(app.pid); }, 3000));
        EXPECT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000))
            << "the dialog is active again, not the main window it disabled";
    }
    EXPECT_TRUE(IsWindow(dialog)) << "the key closed the pop-up, not the dialog";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    // The dialog must be gone before Quit is posted, because it keeps the main window disabled
    // while it is open.
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(dialog); }, 5000));
    // The capture is still held, so quitting asks first; posting leaves the test free to read that
    // question.
    PostMessageA(app.main, WM_COMMAND, 1003, 0);
    EXPECT_EQ("The image in the capture buffer will be lost!\nContinue?", acttest::TakeMessage(app));
    EXPECT_TRUE(wt::WaitExit(app, 10000, nullptr));
    EXPECT_TRUE(browser.Opened().empty());
}

TEST_F(Help, AnAppPathOfADeletedFolderOrNoneFallsBackToTheManualBesideTheProgram)
{
    for (const char* appPath : {"C:\\Deleted\\Pictrove", ""}) {
        SCOPED_TRACE(appPath);
        // Each round starts from deleted settings, so the second AppPath is not mixed with what
        // the first run saved.
        Start(appPath);
        browser.Clear();
        PressF1();
        ASSERT_TRUE(wt::WaitFor([&] { return browser.Opened().size() == 1; }, 10000));
        EXPECT_EQ(ContentsPage(), browser.Opened()[0]);
        EXPECT_TRUE(acttest::NoDialogFor(app, 300));
        shelltest::QuitAndExpectZero(&app);
    }
}

TEST_F(Help, AMissingManualOrBrowserIsToldWithThePage)
{
    const std::string manual = DefaultInstallFolder() + "\\Manual", away = manual + ".away";
    // The folder is renamed before the start and put back below, so the second F1 finds the manual
    // and can fail only for want of a browser.
    ASSERT_TRUE(MoveFileA(manual.c_str(), away.c_str()));
    Start(DefaultInstallFolder());
    PressF1();
    EXPECT_EQ("The manual is not installed or cannot be read:\n" + ContentsPage() +
                  "\nPlease run Pictrove's setup again.",
              acttest::TakeMessage(app));
    ASSERT_TRUE(MoveFileA(away.c_str(), manual.c_str()));

    // No program opens pages: the prefix's .html names a type without any.
    wt::WriteString(HKEY_CLASSES_ROOT, ".html", "", "PictroveNoProgram");
    // The user's own classes take precedence over the machine's in the merged HKEY_CLASSES_ROOT,
    // so the type is set there as well.
    wt::WriteString(HKEY_CURRENT_USER, "Software\\Classes\\.html", "", "PictroveNoProgram");
    PressF1();
    EXPECT_EQ("The manual could not be opened:\n" + ContentsPage() +
                  "\nNo program is set up to open web pages (.html files).",
              acttest::TakeMessage(app));
    EXPECT_TRUE(browser.Opened().empty());
    EXPECT_TRUE(IsWindowVisible(app.main));
}

}  // namespace
