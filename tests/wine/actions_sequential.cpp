// Wine-side tests of the dispatch after a capture and the sequential save, driven through Pictrove.exe.
#include <gtest/gtest.h>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

// Fills a folder, starts the program with a default action and a save path, presses the hot-key
// and checks which files appear and whether the main window opens. Files that steer the numbering
// are written before Start. A successful save must leave the window hidden and no dialog open,
// while a failure or no action must bring the window up.
const std::string Shots = "C:\\shots";

class SequentialSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveTree(Shots);
        MakeFolder(Shots);
    }
    void TearDown() override
    {
        wt::Close(&app);
        RemoveTree(Shots);
    }
    // The number goes between name and extension: shot.bmp in an empty folder gives shot0001.BMP.
    // Settings are written anew on each call, so a test may call this again after closing the
    // program.
    void Start(DWORD defaultAction, const std::string& path = Shots + "\\shot.bmp")
    {
        Options options;
        options.defaultAction = defaultAction;
        options.sequentialPath = path;
        StartWith(options, &app);
    }
    wt::App app;
};

TEST_F(SequentialSave, WritesNextNumberAndStaysInBackground)
{
    // The number follows the highest one present, 7, so 0008 is expected although 0002 to 0006 are
    // free.
    WriteFile(Shots + "\\shot0001.BMP", "one");
    WriteFile(Shots + "\\shot0007.BMP", "seven");
    WriteFile(Shots + "\\shotABCD.BMP", "letters count as 0");
    Start(5);

    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot0008.BMP"));
    Bitmap bitmap = DecodeBitmapFile(ReadFile(Shots + "\\shot0008.BMP"));
    EXPECT_TRUE(bitmap.valid);
    EXPECT_EQ(bitmap.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(bitmap.height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(NoDialogFor(app, 500));
    EXPECT_FALSE(IsWindowVisible(app.main));

    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot0009.BMP"));
    // The whole list is compared, so a stray extra file fails too. Names sort by character, which
    // puts digits before letters.
    EXPECT_EQ(FilesIn(Shots, "*.BMP"),
              (std::vector<std::string>{"shot0001.BMP", "shot0007.BMP", "shot0008.BMP", "shot0009.BMP", "shotABCD.BMP"}));
}

TEST_F(SequentialSave, ContinuesPast9999WithoutOverwriting)
{
    WriteFile(Shots + "\\shot9999.BMP", "the last four-digit file");
    Start(5);

    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot10000.BMP"));
    // The second press shows that five-digit names are counted as well: if they were not, 9999
    // would still be the highest and 10000 would come up again.
    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot10001.BMP"));
    std::vector<uint8_t> kept = ReadFile(Shots + "\\shot9999.BMP");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the last four-digit file");
    EXPECT_TRUE(DecodeBitmapFile(ReadFile(Shots + "\\shot10000.BMP")).valid);
    // Sorted as text, not by number: '1' comes before '9', so shot10000 precedes shot9999.
    EXPECT_EQ(FilesIn(Shots, "*.BMP"), (std::vector<std::string>{"shot10000.BMP", "shot10001.BMP", "shot9999.BMP"}));
}

TEST_F(SequentialSave, FailuresReportAndShowTheCapture)
{
    // The first path has a name but no folder, so the failure comes when the numbered file is
    // created and the message carries that name. The second is a folder without a name, and the
    // third is empty; both are refused with the same text.
    struct {
        std::string path;
        std::string message;
    } const cases[] = {
        {"C:\\nowhere\\shot.bmp", "Couldn't create file:\nC:\\nowhere\\shot0001.BMP\n" + wt::SystemText(ERROR_PATH_NOT_FOUND)},
        {"C:\\shots\\", "No filename for sequential save specified!\nPlease check the save options."},
        {"", "No filename for sequential save specified!\nPlease check the save options."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Start(5, c.path);
        PressHotKey();
        EXPECT_EQ(TakeMessage(app), c.message);
        // The capture stays, and the main window opens on it.
        ASSERT_TRUE(WaitMainVisible(app, true));
        HWND page = ActionsPage(app);
        EXPECT_TRUE(IsWindowVisible(page));
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d x %d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        // A size instead of "-" proves that the failed save did not discard the capture.
        EXPECT_EQ(wt::TextOf(GetDlgItem(page, DimensionsId)), expected);
        wt::Close(&app);
    }
    // One of the paths is this very folder, so a file saved under a made-up name would be found
    // here.
    EXPECT_TRUE(FilesIn(Shots, "*").empty());
}

TEST_F(SequentialSave, NoActionShowsMainWindowAndWritesNothing)
{
    // The save path is set as usual, so an unwanted save would have somewhere to write.
    Start(0);
    PressHotKey();
    ASSERT_TRUE(WaitMainVisible(app, true));
    EXPECT_TRUE(NoDialogFor(app, 300));
    EXPECT_TRUE(FilesIn(Shots, "*").empty());
}

}  // namespace
