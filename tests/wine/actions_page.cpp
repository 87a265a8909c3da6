// Wine-side tests of the Actions page: its labels, its buttons and what they do to the main window.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

// Each test starts the program on its own settings with an empty folder, posts clicks to the
// page's buttons and judges the outcome by labels, message boxes, clipboard, files and the main
// window's visibility. Tests that need a capture begin with StartWithCapture, which returns once
// the labels describe it. The program is another process, so effects are waited for, and the
// absence of one is watched for a short while before the state is checked.
const std::string Shots = "C:\\shots";

class ActionsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveTree(Shots);
        MakeFolder(Shots);
    }
    void TearDown() override
    {
        // The program goes first, as it could still be writing into the folder.
        wt::Close(&app);
        RemoveTree(Shots);
    }
    // Starts with the main window showing and takes a capture with no action, which leaves it open.
    void StartWithCapture(DWORD hideOnAction)
    {
        Options options;
        options.hideOnAction = hideOnAction;
        options.startMinimized = 0;
        options.sequentialPath = Shots + "\\shot.bmp";
        StartWith(options, &app);
        PressHotKey();
        // The window already shows at the start, so its visibility alone proves nothing; the size
        // label leaving "-" tells that the capture has arrived.
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) && wt::TextOf(Label(DimensionsId)) != "-"; }, 10000));
    }
    HWND Label(int id) { return GetDlgItem(ActionsPage(app), id); }
    // Posted, not sent: a sent click would return only after the action, and an action that opens
    // a message box would block the test that has to close it.
    void Press(int id) { PostMessageA(GetDlgItem(ActionsPage(app), id), BM_CLICK, 0, 0); }
    wt::App app;
};

TEST_F(ActionsPageTest, WithoutCaptureShowsDashesAndButtonsDoNothing)
{
    Options options;
    options.startMinimized = 0;
    // The save path is usable and the editor is missing, so a button that did act would leave a
    // file or a message behind.
    options.sequentialPath = Shots + "\\shot.bmp";
    options.editorPath = "C:\\missing\\editor.exe";
    StartWith(options, &app);
    ASSERT_TRUE(WaitMainVisible(app, true));
    EXPECT_EQ(wt::TextOf(Label(DimensionsId)), "-");
    EXPECT_EQ(wt::TextOf(Label(ColorModeId)), "-");
    EXPECT_EQ(wt::TextOf(GetDlgItem(app.main, NewId)), "&New");
    for (int id : {SaveAsId, SaveId, CopyId, EditId, PrintId, AdjustId})
        Press(id);
    EXPECT_TRUE(NoDialogFor(app, 500));
    EXPECT_TRUE(IsWindowVisible(app.main));
    EXPECT_TRUE(FilesIn(Shots, "*").empty());
}

TEST_F(ActionsPageTest, LabelsShowSizeAndModeOfCapture)
{
    StartWithCapture(1);
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(wt::TextOf(Label(DimensionsId)), size);
    // The virtual desktop is deeper than 8 bits: "Original" resolves to 24 bits.
    EXPECT_EQ(wt::TextOf(Label(ColorModeId)), "24 Bit");
    EXPECT_EQ(wt::TextOf(GetDlgItem(app.main, NewId)), "&New");
}

TEST_F(ActionsPageTest, HideOnActionOnlyAfterSuccess)
{
    StartWithCapture(0);
    Press(CopyId);
    ASSERT_FALSE(WaitClipboardDib(10000).empty());
    EXPECT_TRUE(NoDialogFor(app, 300));
    EXPECT_TRUE(IsWindowVisible(app.main));
    wt::Close(&app);

    StartWithCapture(1);
    // A failing action keeps the window.
    Press(PrintId);
    EXPECT_EQ(TakeMessage(app), "No printer specified!\nPlease check the print options.");
    EXPECT_TRUE(NoDialogFor(app, 300));
    EXPECT_TRUE(IsWindowVisible(app.main));
    // The same capture is used again: the failed print must leave it in place for the copy, whose
    // success then hides the window.
    Press(CopyId);
    EXPECT_TRUE(WaitMainVisible(app, false));
}

TEST_F(ActionsPageTest, SaveWritesEachCaptureOnce)
{
    StartWithCapture(0);
    Press(SaveId);
    ASSERT_TRUE(WaitFile(Shots + "\\shot0001.BMP"));
    Press(SaveId);
    // The second press gets time to do harm before the folder is listed; a repeated save would
    // show up as shot0002.BMP.
    EXPECT_TRUE(NoDialogFor(app, 700));
    EXPECT_EQ(FilesIn(Shots, "*.BMP"), (std::vector<std::string>{"shot0001.BMP"}));
    EXPECT_TRUE(IsWindowVisible(app.main));

    // A new capture may be saved again.
    PressHotKey();
    // The window hides during the capture and comes back with it. Waiting only for "visible" could
    // match the window before the capture began, and Save would then meet the old image.
    ASSERT_TRUE(WaitMainVisible(app, false));
    ASSERT_TRUE(WaitMainVisible(app, true));
    Press(SaveId);
    EXPECT_TRUE(WaitFile(Shots + "\\shot0002.BMP"));
}

TEST_F(ActionsPageTest, SaveAsDoesNotCountAsSequentialSave)
{
    StartWithCapture(0);
    Press(SaveAsId);
    HWND dialog = nullptr;
    // The dialog counts only once it has this control, so a message box or a half-built dialog is
    // not typed into.
    ASSERT_TRUE(wt::WaitFor([&] { return (dialog = WaitDialog(app, 100)) && GetDlgItem(dialog, 1148); }, 10000));
    SetForegroundWindow(dialog);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000)) << "typing needs the dialog in front";
    wt::TypeText("C:\\shots\\chosen");
    wt::KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitFile(Shots + "\\chosen.BMP"));
    // Save still writes number 0001, so Save As has not marked the capture as saved.
    Press(SaveId);
    EXPECT_TRUE(WaitFile(Shots + "\\shot0001.BMP"));
}

}  // namespace
