// Wine-side tests of what the user is told after an action: the tray icon's balloon, its click, and who owns a warning.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

const std::string Folder = "C:\\notice";
const std::string Series = Folder + "\\shot";
const std::string EditorFolder = "C:\\editor";
const std::string NoCapture = "There is no capture yet: take one with the hot-key or \"New\".";
enum {
    TrayMessage = 1025,
    BalloonHidden = WM_USER + 3,
    BalloonTimedOut = WM_USER + 4,
    BalloonClicked = WM_USER + 5,
    QuitId = 1003,
    OpenId = 40001
};

class Notice : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveTree(Folder);
        MakeFolder(Folder);
        MakeFolder(EditorFolder);
        editor = EditorFolder + "\\actions_editor.exe";
        ASSERT_TRUE(CopyFileA((TestFolder() + "actions_editor.exe").c_str(), editor.c_str(), FALSE));
        // A stand-in for Explorer, in this run's own prefix: it records what it was started with.
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, MAX_PATH);
        explorer = std::string(windows) + "\\explorer.exe";
        ASSERT_TRUE(MoveFileExA(explorer.c_str(), (explorer + ".real").c_str(), MOVEFILE_REPLACE_EXISTING));
        ASSERT_TRUE(CopyFileA((TestFolder() + "pages_editabout_opener.exe").c_str(), explorer.c_str(), FALSE));
        explorerRecord = explorer + ".txt";
        DeleteFileA(explorerRecord.c_str());
    }
    void TearDown() override
    {
        wt::Close(&app);
        DeleteFileA(explorer.c_str());
        MoveFileExA((explorer + ".real").c_str(), explorer.c_str(), MOVEFILE_REPLACE_EXISTING);
        DeleteFileA(explorerRecord.c_str());
        RemoveTree(Folder);
        RemoveTree(EditorFolder);
        wt::DeleteSettings();
    }
    void Start(DWORD defaultAction, DWORD captureMode = 2)
    {
        Options options;
        options.defaultAction = defaultAction;
        options.captureMode = captureMode;
        options.hideOnAction = 0;
        options.sequentialPath = Series;
        options.editorPath = editor;
        StartWith(options, &app);
    }
    // A whole-screen capture with no action: the main window opens on it.
    void CaptureScreen()
    {
        PressHotKey();
        ASSERT_TRUE(WaitMainVisible(app, true));
        ASSERT_NE(wt::TextOf(GetDlgItem(ActionsPage(app), DimensionsId)), "-");
    }
    void PressPageButton(int id) { PostMessageA(ActionsPage(app), WM_COMMAND, id, 0); }
    std::string ScreenSize() const
    {
        return std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " + std::to_string(GetSystemMetrics(SM_CYSCREEN));
    }
    std::string ExplorerRecord() { return FileExists(explorerRecord) ? [&] {
        std::vector<uint8_t> bytes = ReadFile(explorerRecord);
        return std::string(bytes.begin(), bytes.end());
    }() : ""; }

    wt::App app;
    std::string editor, explorer, explorerRecord;
};

TEST_F(Notice, EachActionSaysWhatItDid)
{
    Start(0);
    CaptureScreen();
    const std::string size = ScreenSize();
    const std::string saved = "Saved " + Series + "0001.BMP \x97 " + size + ", 24 Bit";
    struct {
        int button;
        std::string balloon;
    } const steps[] = {
        {SaveId, saved},
        {SaveId, "Already saved as " + Series + "0001.BMP"},   // the page's Save writes a capture once
        {CopyId, "Copied " + size + ", 24 Bit to the clipboard"},
        {EditId, "Opened in " + editor},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.balloon);
        EXPECT_EQ(BalloonAfter([&] { PressPageButton(step.button); }, step.balloon), step.balloon);
        EXPECT_TRUE(NoDialogFor(app, 200));
    }
    EXPECT_EQ(FilesIn(Folder, "*.BMP"), std::vector<std::string>{"shot0001.BMP"});

    // A new capture takes the balloon off the screen before the screen is frozen.
    ASSERT_FALSE(BalloonOnView().empty());
    SendMessageA(app.main, WM_COMMAND, 1004, 0);   // "&Hide"
    PressHotKey();
    ASSERT_TRUE(WaitMainVisible(app, true));
    EXPECT_EQ(BalloonOnView(), "");
}

TEST_F(Notice, TheDashShowsAsADash)
{
    Start(5);   // Save
    const std::string expected = "Saved " + Series + "0001.BMP \x97 " + ScreenSize() + ", 24 Bit";
    ASSERT_EQ(BalloonAfter(PressHotKey, expected), expected);
    EXPECT_NE(BalloonText().find(L".BMP \x2014 "), std::wstring::npos) << "an em dash, U+2014, between file and size";
    wt::TakeScreenshot("actions_notice_saved");
}

TEST_F(Notice, ADefaultActionAndALetterShareOneBalloon)
{
    Start(2, 0);   // Copy, Rectangle mode
    const std::string expected = "Copied 201 x 101, 24 Bit to the clipboard\nSaved " + Series + "0001.BMP \x97 201 x 101, 24 Bit";
    EXPECT_EQ(BalloonAfter([] { CaptureRectangle('s', 100, 100, 300, 200); }, expected), expected);
    EXPECT_FALSE(IsWindowVisible(app.main)) << "both succeeded: the program stays in the background";
}

TEST_F(Notice, AButtonWithoutACaptureSaysThereIsNone)
{
    Options options;
    options.startMinimized = 0;
    StartWith(options, &app);
    for (int button : {CopyId, SaveId, SaveAsId, EditId, PrintId, AdjustId}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(BalloonAfter([&] { PressPageButton(button); }, NoCapture), NoCapture);
        EXPECT_TRUE(NoDialogFor(app, 200));
    }
}

// Wine's taskbar tells a program nothing when its balloon is clicked; the test says it as the
// shell does (NIN_BALLOONUSERCLICK through the icon's message).
TEST_F(Notice, AClickOnASavedFileBalloonShowsTheFileInItsFolder)
{
    Start(0);
    CaptureScreen();
    const std::string copied = "Copied " + ScreenSize() + ", 24 Bit to the clipboard";
    ASSERT_EQ(BalloonAfter([&] { PressPageButton(CopyId); }, copied), copied);
    PostMessageA(app.main, TrayMessage, 1025, BalloonClicked);
    wt::PumpFor(1000);
    EXPECT_EQ(ExplorerRecord(), "") << "a balloon without a file opens nothing";

    const std::string saved = "Saved " + Series + "0001.BMP \x97 " + ScreenSize() + ", 24 Bit";
    ASSERT_EQ(BalloonAfter([&] { PressPageButton(SaveId); }, saved), saved);
    PostMessageA(app.main, TrayMessage, 1025, BalloonClicked);
    ASSERT_TRUE(WaitFile(explorerRecord));
    // One parameter, the quotation marks taken off by the started program's own parsing.
    EXPECT_TRUE(wt::WaitFor([&] { return ExplorerRecord() == "/select," + Series + "0001.BMP\n"; }, 3000))
        << ExplorerRecord();
    PostMessageA(app.main, TrayMessage, 1025, BalloonClicked);
    wt::PumpFor(1000);
    EXPECT_EQ(ExplorerRecord(), "/select," + Series + "0001.BMP\n") << "once per balloon";
    EXPECT_TRUE(NoDialogFor(app, 200));
}

// A balloon replaced by the next one still gets its end notice from the shell, after the next
// one is up: that notice is the old balloon's, and must not cost the new one its file.
TEST_F(Notice, TheEndOfAReplacedBalloonLeavesTheNewOneItsFile)
{
    Start(0);
    const struct {
        const char* end;
        LPARAM message;
    } ends[] = {{"hidden", BalloonHidden}, {"timed out", BalloonTimedOut}};
    int number = 0;
    // Each capture starts with the main window hidden (Escape), so the window's return tells that it was taken.
    auto capture = [&] {
        SendMessageA(app.main, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitMainVisible(app, false));
        CaptureScreen();
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.end);
        capture();
        const std::string copied = "Copied " + ScreenSize() + ", 24 Bit to the clipboard";
        ASSERT_EQ(BalloonAfter([&] { PressPageButton(CopyId); }, copied), copied);
        const std::string file = Series + "000" + std::to_string(++number) + ".BMP";
        const std::string saved = "Saved " + file + " \x97 " + ScreenSize() + ", 24 Bit";
        ASSERT_EQ(BalloonAfter([&] { PressPageButton(SaveId); }, saved), saved);

        DeleteFileA(explorerRecord.c_str());
        PostMessageA(app.main, TrayMessage, 1025, end.message);   // the copy balloon's end
        PostMessageA(app.main, TrayMessage, 1025, BalloonClicked);
        ASSERT_TRUE(WaitFile(explorerRecord));
        EXPECT_TRUE(wt::WaitFor([&] { return ExplorerRecord() == "/select," + file + "\n"; }, 3000))
            << ExplorerRecord();

        // Its own end takes the file away: a click told afterwards opens nothing.
        capture();
        const std::string next = Series + "000" + std::to_string(++number) + ".BMP";
        ASSERT_EQ(BalloonAfter([&] { PressPageButton(SaveId); }, "Saved " + next + " \x97 " + ScreenSize() + ", 24 Bit"),
                  "Saved " + next + " \x97 " + ScreenSize() + ", 24 Bit");
        DeleteFileA(explorerRecord.c_str());
        PostMessageA(app.main, TrayMessage, 1025, end.message);
        PostMessageA(app.main, TrayMessage, 1025, BalloonClicked);
        wt::PumpFor(1000);
        EXPECT_EQ(ExplorerRecord(), "");
    }
    EXPECT_TRUE(NoDialogFor(app, 200));
}

// Failure messages keep their texts; while the main window shows they belong to it (no taskbar
// button of their own, the window behind waits), and to a dialog of it when one is open.
TEST_F(Notice, WarningsBelongToTheMainWindowWhileItShows)
{
    const std::string noName = "No filename for sequential save specified!\nPlease check the save options.";
    Options options;
    options.defaultAction = 5;   // Save, with a folder but no base name for the series
    options.sequentialPath = "C:\\series\\";
    StartWith(options, &app);
    PressHotKey();   // the main window is hidden: the message stands alone
    HWND box = WaitDialog(app, 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageText(box), noName);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitMainVisible(app, true));   // a failed action shows the capture

    PressPageButton(SaveId);
    box = WaitDialog(app, 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageText(box), noName);
    EXPECT_EQ(GetWindow(box, GW_OWNER), app.main);
    EXPECT_FALSE(IsWindowEnabled(app.main)) << "the window behind waits for the answer";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box) && IsWindowEnabled(app.main); }, 5000));

    // Inside a dialog of the main window, the message belongs to that dialog.
    HWND optionsPage = nullptr;
    for (HWND child = GetWindow(app.main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, 1069))   // the Options page's "Custom..."
            optionsPage = child;
    ASSERT_TRUE(optionsPage);
    PostMessageA(optionsPage, WM_COMMAND, 1069, 0);
    HWND custom = wt::WaitTopWindow(app.pid, "#32770", "Custom monitor size", 5000);
    ASSERT_TRUE(custom);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(custom) != 0; }, 5000)) << "shown, as a user sees it";

    SendMessageA(GetDlgItem(custom, 1065), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    PostMessageA(custom, WM_COMMAND, IDOK, 0);
    box = nullptr;
    ASSERT_TRUE(wt::WaitFor([&] {
        for (HWND window : OpenDialogs(app))
            if (window != custom) box = window;
        return box != nullptr;
    }, 5000));
    EXPECT_EQ(MessageText(box), "Invalid number: abc");
    EXPECT_EQ(GetWindow(box, GW_OWNER), custom);
    EXPECT_FALSE(IsWindowEnabled(custom));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));
    PostMessageA(custom, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(custom); }, 5000));
}

}  // namespace
