// Wine-side tests of the dispatch after a capture and the sequential save, driven through Pictrove.exe.
#include <gtest/gtest.h>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

// Runs the program with a default action and a save path in the registry, triggers captures and
// checks which files, balloons and message boxes come of them. The fixture clears C:\shots around
// a case, so files left by one can't shift the numbers of the next. A case puts numbered files
// there first, then starts the program, because the settings must be in place before it runs.
// Expected picture sizes come from the screen metrics where the whole screen is captured. One case
// skips the fixture's settings to see what an empty key leads to.
const std::string Shots = "C:\\shots";

class SequentialSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A run that was cut short may have left numbered files here, so the folder is emptied
        // before it is made.
        RemoveTree(Shots);
        MakeFolder(Shots);
    }
    void TearDown() override
    {
        // The program ends before its folder goes, since a file it still held open could not be
        // deleted.
        wt::Close(&app);
        RemoveTree(Shots);
    }
    // The path is a pattern: the number goes in before the extension, so shot.bmp gives
    // shot0001.BMP. Action 5 is the sequential save and 0 is no action. A fileType of -1 leaves
    // the format value out of the key.
    void Start(DWORD defaultAction, const std::string& path = Shots + "\\shot.bmp", int fileType = -1)
    {
        Options options;
        options.defaultAction = defaultAction;
        options.sequentialPath = path;
        options.fileType = fileType;
        StartWith(options, &app);
    }
    wt::App app;
};

TEST_F(SequentialSave, WritesNextNumberAndStaysInBackground)
{
    // The series goes on from the highest number, not the first gap: with 1 and 7 present the next
    // is 8, not 2.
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
    // This waits the full 500 ms when no dialog comes, which also gives the main window time to
    // show up before the next check.
    EXPECT_TRUE(NoDialogFor(app, 500));
    EXPECT_FALSE(IsWindowVisible(app.main));

    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot0009.BMP"));
    // The whole listing is compared, so a stray extra file would fail too. Digits sort before
    // letters, which puts shotABCD last.
    EXPECT_EQ(FilesIn(Shots, "*.BMP"),
              (std::vector<std::string>{"shot0001.BMP", "shot0007.BMP", "shot0008.BMP", "shot0009.BMP", "shotABCD.BMP"}));
}

TEST_F(SequentialSave, ContinuesPast9999WithoutOverwriting)
{
    // The number after 9999 takes a fifth digit, 10000, and the text in this file shows later that
    // it was not written over.
    WriteFile(Shots + "\\shot9999.BMP", "the last four-digit file");
    Start(5);

    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot10000.BMP"));
    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot10001.BMP"));
    std::vector<uint8_t> kept = ReadFile(Shots + "\\shot9999.BMP");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the last four-digit file");
    EXPECT_TRUE(DecodeBitmapFile(ReadFile(Shots + "\\shot10000.BMP")).valid);
    // The names are sorted as text, so shot10000 comes before shot9999.
    EXPECT_EQ(FilesIn(Shots, "*.BMP"), (std::vector<std::string>{"shot10000.BMP", "shot10001.BMP", "shot9999.BMP"}));
}

TEST_F(SequentialSave, FailuresReportAndShowTheCapture)
{
    // A file where the series' folder would have to be made.
    WriteFile(Shots + "\\notes", "in the way");
    // The first path needs a folder where a file already stands. The second ends in a backslash
    // and so has no file name.
    struct {
        std::string path;
        std::string message;
    } const cases[] = {
        {"C:\\shots\\notes\\shot.bmp",
         "Couldn't create file:\nC:\\shots\\notes\\shot0001.BMP\n" + wt::SystemText(ERROR_ALREADY_EXISTS)},
        {"C:\\shots\\", "No filename for sequential save specified!\nPlease check the save options."},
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
        EXPECT_EQ(wt::TextOf(GetDlgItem(page, DimensionsId)), expected);
        // The next pass needs the program started anew with another path, so this one has to end
        // first.
        wt::Close(&app);
    }
    EXPECT_EQ(FilesIn(Shots, "*"), (std::vector<std::string>{"notes"}));
}

TEST_F(SequentialSave, MissingFoldersAreMadeAndTheBalloonSaysSo)
{
    const std::string folder = Shots + "\\new\\deeper";
    Start(5, folder + "\\shot.bmp");
    const std::string expected = "Created the folder " + folder + "\nSaved " + folder + "\\shot0001.BMP \x97 " +
                                 std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " +
                                 std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ", 24 Bit";
    // The balloon reports the save, so the file can be read right after it without WaitFile.
    EXPECT_EQ(BalloonAfter(PressHotKey, expected), expected);
    EXPECT_TRUE(DecodeBitmapFile(ReadFile(folder + "\\shot0001.BMP")).valid);
    EXPECT_FALSE(IsWindowVisible(app.main));
}

// The PNG choice in a key from before: the series goes on from the bitmaps' highest number.
TEST_F(SequentialSave, ThePngChoiceWritesPngFilesNumberedOnFromTheBitmaps)
{
    WriteFile(Shots + "\\shot0004.BMP", "four");
    Start(5, Shots + "\\shot.bmp", 1);
    PressHotKey();
    ASSERT_TRUE(WaitFile(Shots + "\\shot0005.png"));
    ASSERT_TRUE(WaitMainVisible(app, false));
    PngHeader png = DecodePngHeader(ReadFile(Shots + "\\shot0005.png"));
    EXPECT_TRUE(png.valid);
    EXPECT_EQ(png.width, uint32_t(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(png.height, uint32_t(GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(png.colourType, 2) << "24 bits: RGB";
    EXPECT_EQ(FilesIn(Shots, "*"), (std::vector<std::string>{"shot0004.BMP", "shot0005.png"}));
}

// A new user: nothing set up but the letter typed during the capture. The series goes into a
// folder of its own in Pictures, made for it, as PNG files.
TEST_F(SequentialSave, AFreshKeySavesPngFilesIntoPictures)
{
    const std::string pictures = PicturesFolder();
    // With an empty path the folder below would become \Pictrove on the current drive, and
    // RemoveTree would delete that.
    ASSERT_FALSE(pictures.empty());
    const std::string folder = pictures + "\\Pictrove";
    // A folder left from before would drop the "Created the folder" line and could raise the first
    // number above 0001.
    RemoveTree(folder);
    wt::DeleteSettings();
    ASSERT_TRUE(wt::StartPictrove(&app));
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
    // Both ends of the drag count: 300 - 100 + 1 = 201 and 200 - 100 + 1 = 101. The space after
    // \x97 ends the escape, which would otherwise take in the digits of 201.
    const std::string expected = "Created the folder " + folder + "\nSaved " + folder + "\\shot0001.png \x97 201 x 101, 24 Bit";
    EXPECT_EQ(BalloonAfter([] { CaptureRectangle('s', 100, 100, 300, 200); }, expected), expected);
    PngHeader png = DecodePngHeader(ReadFile(folder + "\\shot0001.png"));
    EXPECT_TRUE(png.valid);
    EXPECT_EQ(png.width, 201u);
    EXPECT_EQ(png.height, 101u);

    // The next one finds the folder there.
    const std::string next = "Saved " + folder + "\\shot0002.png \x97 201 x 101, 24 Bit";
    EXPECT_EQ(BalloonAfter([] { CaptureRectangle('s', 100, 100, 300, 200); }, next), next);
    EXPECT_EQ(FilesIn(folder, "*"), (std::vector<std::string>{"shot0001.png", "shot0002.png"}));
    // Kept as soon as the main window was hidden for the first capture.
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtFmt").Dword(), 1u);
    // This folder lies outside C:\shots, so TearDown doesn't remove it.
    RemoveTree(folder);
}

TEST_F(SequentialSave, NoActionShowsMainWindowAndWritesNothing)
{
    Start(0);
    PressHotKey();
    ASSERT_TRUE(WaitMainVisible(app, true));
    EXPECT_TRUE(NoDialogFor(app, 300));
    // Start did set a valid path, so an empty folder shows that the action decides whether a file
    // is written.
    EXPECT_TRUE(FilesIn(Shots, "*").empty());
}

}  // namespace
