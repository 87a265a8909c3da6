// The five actions over stand-in platform calls: results, messages, files written, clipboard handling.
#include "tests/host/actions_fixture.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "actions/actions.h"
#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_mode.h"
#include "core/png_encode.h"
#include "core/report_host.h"
#include "core/resolution.h"

namespace {

std::vector<std::string> SeriesFolder;  // entries the fake listing reports
std::vector<std::string> SeriesLater;   // entries it reports only from its second listing on
// Folder and base name of the latest listing, joined as "D:\Shots|shot"; empty as long as nothing
// was listed.
std::string ListedAt;
int Listings;

// Hands over the entries unfiltered, so the save itself has to pass over names such as
// shotABCD.BMP or shot0002.gif.
void FakeSeries(const char* folder, const char* base, DirectoryVisitor visit, void* context)
{
    ListedAt = std::string(folder) + "|" + base;
    for (const std::string& name : SeriesFolder)
        visit(name.c_str(), context);
    // Added after the visit, so the first listing misses these names and a second one shows them,
    // as if another program had written them in between.
    if (Listings++ == 0)
        SeriesFolder.insert(SeriesFolder.end(), SeriesLater.begin(), SeriesLater.end());
}

// The file the writer makes of the converted capture: file header, then the converted bytes.
void ExpectBitmapOf(const std::vector<uint8_t>& file)
{
    std::vector<uint8_t> converted = ConvertedBytes();
    // Must stop the helper on a mismatch: the checks below read the file header and compare as
    // many bytes as the converted capture has.
    ASSERT_EQ(file.size(), FileHeaderSize + converted.size());
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_TRUE(std::equal(converted.begin(), converted.end(), file.begin() + FileHeaderSize));
}

// The numbered save set to the folder D:\Shots, the base name shot and the bitmap type, with
// FakeSeries as the folder's listing.
class SequentialSave : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        SeriesFolder.clear();
        SeriesLater.clear();
        ListedAt.clear();
        Listings = 0;
        SeriesLister = FakeSeries;
        // The setting is a whole path, of which the series uses folder and base name: shot.bmp
        // leads to shot0001.BMP, the extension coming from the file type.
        std::strcpy(Settings.EdtTmpPath, "D:\\Shots\\shot.bmp");
        std::strcpy(Settings.AppPath, "C:\\Tools");
        // A series from before the PNG choice; the PNG series has tests of its own.
        Settings.EdtFmt = SaveFormatBitmap;
    }
};

// The file the PNG encoder makes of the converted capture.
void ExpectPngOf(const std::vector<uint8_t>& file)
{
    // To be called after the save. The save fills the resolution into the converted header and the
    // PNG carries it, so encoding again gives the same bytes. The block belongs to the caller, who
    // frees it.
    PngBlock png = {nullptr, 0};
    ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
    std::vector<uint8_t> expected(png.bytes, png.bytes + png.size);
    std::free(png.bytes);
    EXPECT_EQ(file, expected);
}

TEST_F(SequentialSave, WithoutCaptureDoesNothing)
{
    EXPECT_EQ(SaveCaptureSequential(), 1);
    EXPECT_TRUE(MemoryFiles::Written.empty());
    EXPECT_TRUE(Warnings().empty());
    // Still empty, so the missing capture is noticed before the folder is listed.
    EXPECT_EQ(ListedAt, "");
}

TEST_F(SequentialSave, WritesNextNumberedFile)
{
    StoreTestCapture(7, 3, Mode4Bit);
    // The highest number counts, not the first gap: 7 leads to 0008 although 2 to 6 are unused,
    // and shotABCD is no number.
    SeriesFolder = {"shot0001.BMP", "shot0007.BMP", "shotABCD.BMP"};
    EXPECT_EQ(SaveCaptureSequential(), 0);
    EXPECT_EQ(ListedAt, "D:\\Shots|shot");
    ASSERT_EQ(MemoryFiles::Written.size(), 1u);
    ASSERT_TRUE(MemoryFiles::Written.count("D:\\Shots\\shot0008.BMP"));
    ExpectBitmapOf(MemoryFiles::Written["D:\\Shots\\shot0008.BMP"]);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SequentialSave, ContinuesPast9999)
{
    StoreTestCapture(2, 2, Mode24Bit);
    // Four digits are the least width, not the greatest: 9999 + 1 is written with five.
    SeriesFolder = {"shot9998.BMP", "shot9999.BMP"};
    EXPECT_EQ(SaveCaptureSequential(), 0);
    EXPECT_TRUE(MemoryFiles::Written.count("D:\\Shots\\shot10000.BMP"));
}

TEST_F(SequentialSave, RefusalsReportAndWriteNothing)
{
    StoreTestCapture(2, 2, Mode24Bit);
    // Base and folder as long as their settings hold: no name of the series fits.
    const std::string longBase(SettingsTextSize - 1, 'b'), longFolder = "C:\\" + std::string(SettingsTextSize - 4, 'a');
    struct {
        std::string tmpPath;
        std::string appPath;
        const char* message;
    } const cases[] = {
        {"", "C:\\Tools", "No filename for sequential save specified!\nPlease check the save options."},
        {"D:\\Shots\\", "C:\\Tools", "No filename for sequential save specified!\nPlease check the save options."},
        {longBase, longFolder, "Filename for sequential save is too long!\nPlease check the save options."},
    };
    // No name and no Pictures folder to put the series in either.
    MemoryFolders::Pictures = "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ClearRecordedWarnings();
        // Both long texts fill their settings exactly: "C:\" has 3 characters and SettingsTextSize
        // - 4 follow, which leaves one byte for the terminator.
        std::strcpy(Settings.EdtTmpPath, c.tmpPath.c_str());
        std::strcpy(Settings.AppPath, c.appPath.c_str());
        EXPECT_EQ(SaveCaptureSequential(), -1);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(Warnings()[0], c.message);
    }
    EXPECT_TRUE(MemoryFiles::Written.empty());
    // The refused save keeps the capture, so it can be saved again once the options are changed.
    EXPECT_TRUE(HasCapture());
}

TEST_F(SequentialSave, WriterFailureIsPassedOn)
{
    StoreTestCapture(2, 2, Mode24Bit);
    // This name is refused at the move, after the temporary file has been written, so the test
    // covers the removal of that file too.
    MemoryFiles::Refused.insert("D:\\Shots\\shot0001.BMP");
    EXPECT_EQ(SaveCaptureSequential(), -2);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Couldn't create file:\nD:\\Shots\\shot0001.BMP\nReason 5."}));
    EXPECT_TRUE(MemoryFiles::Written.empty()) << "the temporary file is removed";
    EXPECT_TRUE(HasCapture());
}

TEST_F(SequentialSave, ANumberTakenMeanwhileIsNeverOverwritten)
{
    StoreTestCapture(3, 2, Mode24Bit);
    // Another program writes shot0002.BMP after the folder was listed.
    SeriesFolder = {"shot0001.BMP"};
    SeriesLater = {"shot0002.BMP"};
    MemoryFiles::Written["D:\\Shots\\shot0002.BMP"] = {'o', 't', 'h', 'e', 'r'};
    // The first try composes shot0002.BMP and fails at the move with code 80. The second listing
    // shows that name, so the next try goes to shot0003.BMP.
    EXPECT_EQ(SaveCaptureSequential(), 0);
    EXPECT_EQ(MemoryFiles::Written["D:\\Shots\\shot0002.BMP"], (std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}));
    ASSERT_TRUE(MemoryFiles::Written.count("D:\\Shots\\shot0003.BMP"));
    ExpectBitmapOf(MemoryFiles::Written["D:\\Shots\\shot0003.BMP"]);
    EXPECT_EQ(MemoryFiles::Written.size(), 2u) << "no temporary file is left";
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SequentialSave, ANameThatStaysTakenFailsClearly)
{
    StoreTestCapture(3, 2, Mode24Bit);
    // A file the listing never shows, so every try composes the same name.
    MemoryFiles::Written["D:\\Shots\\shot0001.BMP"] = {'o'};
    // Code 80 makes the save list the folder again, but each listing leads to number 1 again. The
    // tries must therefore end at some point, and the reason of the failure is reported.
    EXPECT_EQ(SaveCaptureSequential(), -2);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Couldn't create file:\nD:\\Shots\\shot0001.BMP\nReason 80."}));
    EXPECT_EQ(MemoryFiles::Written.size(), 1u);
    EXPECT_EQ(MemoryFiles::Written["D:\\Shots\\shot0001.BMP"], (std::vector<uint8_t>{'o'}));
}

TEST_F(SequentialSave, WithoutANameTheSeriesGoesIntoPicturesInAFolderMadeForIt)
{
    StoreTestCapture(5, 3, Mode8Bit);
    // With no name set, the series falls back to a folder Pictrove inside Pictures and the base
    // name shot.
    Settings.EdtTmpPath[0] = '\0';
    Settings.EdtFmt = SaveFormatPng;
    const std::string folder = "C:\\Users\\u\\Pictures\\Pictrove";
    EXPECT_EQ(SaveCaptureSequential(), 0);
    EXPECT_EQ(ListedAt, folder + "|shot");
    EXPECT_EQ(MemoryFolders::Made, (std::vector<std::string>{folder}));
    EXPECT_STREQ(SequentialMadeFolder, folder.c_str());
    ASSERT_TRUE(MemoryFiles::Written.count(folder + "\\shot0001.png"));
    ExpectPngOf(MemoryFiles::Written[folder + "\\shot0001.png"]);
    EXPECT_STREQ(SequentialSavedName, (folder + "\\shot0001.png").c_str());

    // The next save finds the folder there: nothing made, nothing to tell.
    SeriesFolder = {"shot0001.png"};
    // The fake listing does not look at the files written, so the first file had to be entered by
    // hand for the number to go on to 2.
    EXPECT_EQ(SaveCaptureSequential(), 0);
    EXPECT_EQ(MemoryFolders::Made.size(), 1u);
    EXPECT_STREQ(SequentialMadeFolder, "");
    EXPECT_TRUE(MemoryFiles::Written.count(folder + "\\shot0002.png"));
    EXPECT_TRUE(Warnings().empty());
}

// Levels that exist are left alone: D:\Shots\new needs one folder, D:\Shots none, and E:\a\b\c
// three, each parent before its child.
TEST_F(SequentialSave, EveryMissingLevelIsMadeFromTheTopDown)
{
    StoreTestCapture(2, 2, Mode24Bit);
    struct {
        const char* tmpPath;
        std::vector<std::string> made;
        const char* file;
    } const cases[] = {
        {"E:\\a\\b\\c\\shot.bmp", {"E:\\a", "E:\\a\\b", "E:\\a\\b\\c"}, "E:\\a\\b\\c\\shot0001.BMP"},
        {"D:\\Shots\\new\\shot", {"D:\\Shots\\new"}, "D:\\Shots\\new\\shot0001.BMP"},
        // The server and share of a network name are never made; an empty component is passed over.
        {"\\\\srv\\share\\in\\shot", {"\\\\srv\\share\\in"}, "\\\\srv\\share\\in\\shot0001.BMP"},
        {"D:\\Shots\\\\deep\\shot", {"D:\\Shots\\\\deep"}, "D:\\Shots\\\\deep\\shot0001.BMP"},
        // Without a drive, from the root of the current one.
        {"\\top\\shot", {"\\top"}, "\\top\\shot0001.BMP"},
        {"D:\\Shots\\shot", {}, "D:\\Shots\\shot0001.BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpPath);
        // Forgets the folders made by the case before, which would otherwise count as existing.
        MemoryFolders::Install();
        MemoryFiles::Written.clear();
        std::strcpy(Settings.EdtTmpPath, c.tmpPath);
        EXPECT_EQ(SaveCaptureSequential(), 0);
        EXPECT_EQ(MemoryFolders::Made, c.made);
        EXPECT_TRUE(MemoryFiles::Written.count(c.file));
        // The expected file name cut at its last backslash. SequentialMadeFolder holds the deepest
        // folder alone, even where three were made.
        std::string folder = std::string(c.file).substr(0, std::string(c.file).rfind('\\'));
        EXPECT_EQ(SequentialMadeFolder, c.made.empty() ? std::string() : folder);
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SequentialSave, AFolderThatCannotBeMadeIsReportedWithItsReason)
{
    StoreTestCapture(2, 2, Mode24Bit);
    MemoryFiles::Written["D:\\Shots\\notes"] = {'n'};   // a file where a folder should be
    // E:\a can still be made and stays in Made; the work stops at the refused level, and E:\a\b\c
    // is not tried.
    MemoryFolders::Refused = {"E:\\a\\b"};
    struct {
        const char* tmpPath;
        std::vector<std::string> made;
        const char* message;
    } const cases[] = {
        {"E:\\a\\b\\c\\shot.bmp", {"E:\\a"}, "Couldn't create file:\nE:\\a\\b\\c\\shot0001.BMP\nReason 3."},
        {"D:\\Shots\\notes\\shot", {}, "Couldn't create file:\nD:\\Shots\\notes\\shot0001.BMP\nReason 183."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpPath);
        MemoryFolders::Made.clear();
        ClearRecordedWarnings();
        std::strcpy(Settings.EdtTmpPath, c.tmpPath);
        EXPECT_EQ(SaveCaptureSequential(), -2);
        EXPECT_EQ(MemoryFolders::Made, c.made);
        EXPECT_EQ(Warnings(), (std::vector<std::string>{c.message}));
        // E:\a was made in the first case, yet a save that fails names no folder for the notice.
        EXPECT_STREQ(SequentialMadeFolder, "");
    }
    // The one entry is the notes file put in at the start.
    EXPECT_EQ(MemoryFiles::Written.size(), 1u) << "nothing written";
    EXPECT_TRUE(HasCapture());
}

// One series over both file types: a switch goes on from the highest number of either.
TEST_F(SequentialSave, NumberingRunsOnOverBothFileTypes)
{
    StoreTestCapture(4, 4, Mode1Bit);
    // In the third case 5 from the PNG file beats 2 from the bitmap, so 0006 follows. Case does
    // not matter, so SHOT0009.PNG counts, but shot0002.gif is no file of the series and leaves
    // 0002 free.
    struct {
        int32_t format;
        std::vector<std::string> entries;
        const char* name;
    } const cases[] = {
        {SaveFormatPng, {"shot0003.BMP"}, "D:\\Shots\\shot0004.png"},
        {SaveFormatPng, {"shot0003.BMP", "shot0001.png"}, "D:\\Shots\\shot0004.png"},
        {SaveFormatBitmap, {"shot0005.png", "shot0002.BMP"}, "D:\\Shots\\shot0006.BMP"},
        {SaveFormatBitmap, {"SHOT0009.PNG"}, "D:\\Shots\\shot0010.BMP"},
        {SaveFormatPng, {"shot0002.gif", "shot0001.png"}, "D:\\Shots\\shot0002.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiles::Written.clear();
        Settings.EdtFmt = c.format;
        SeriesFolder = c.entries;
        EXPECT_EQ(SaveCaptureSequential(), 0);
        ASSERT_EQ(MemoryFiles::Written.size(), 1u);
        ASSERT_TRUE(MemoryFiles::Written.count(c.name));
        if (c.format == SaveFormatPng)
            ExpectPngOf(MemoryFiles::Written[c.name]);
        else
            ExpectBitmapOf(MemoryFiles::Written[c.name]);
    }
}

// ---- Save As ----------------------------------------------------------------------------

std::vector<std::string> Proposed;  // what the dialog was shown each time
const char* Answer;                 // the name "typed" into it; null cancels
std::vector<std::string> Started;   // "folder|png" or "folder|bmp" of each time it opened

// Stands in for the save dialog. It notes what it was shown before it answers, so cancelled
// dialogs are recorded as well.
bool FakeDialog(char* name, uint32_t size, const SaveDialogStart& start)
{
    // Read first, because the answer is written into the same buffer that brings the proposal.
    Proposed.push_back(name);
    Started.push_back(std::string(start.folder) + (start.png ? "|png" : "|bmp"));
    EXPECT_EQ(size, uint32_t(SaveAsNameSize));
    if (!Answer)
        return false;
    std::strcpy(name, Answer);
    return true;
}

// Save As with FakeDialog in place of the platform's dialog. SetUp leaves Answer as it was, so
// each test must set it before it saves.
class SaveAs : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        Proposed.clear();
        Started.clear();
        RunSaveDialog = FakeDialog;
        // A name left by an earlier test would decide the folder and type the dialog opens with.
        SequentialSavedName[0] = '\0';
    }
};

// Where the dialog opens and with which type: the last Save As speaks for itself; before one, the
// numbered save's folder and type; before anything, Pictures with the series' file type.
TEST(SaveDialogStart, TheLastSaveThenPicturesWithTheSeriesType)
{
    // A saved name's extension outranks the format setting: shot0004.png opens as PNG although the
    // setting says bitmap, and E:\mine\a, without an extension, opens as bitmap although it says
    // PNG.
    struct {
        const char* saveAs;
        const char* sequential;
        const char* pictures;
        int32_t format;
        const char* folder;
        bool png;
    } const cases[] = {
        {"", "", "C:\\Users\\u\\Pictures", SaveFormatPng, "C:\\Users\\u\\Pictures", true},
        {"", "", "C:\\Users\\u\\Pictures", SaveFormatBitmap, "C:\\Users\\u\\Pictures", false},
        {"", "", "", SaveFormatPng, "", true},   // no Pictures folder: the platform's choice
        {"", "D:\\Shots\\shot0004.png", "C:\\P", SaveFormatBitmap, "D:\\Shots", true},
        {"", "D:\\Shots\\shot0004.BMP", "C:\\P", SaveFormatPng, "D:\\Shots", false},
        {"", "shot0001.BMP", "C:\\P", SaveFormatPng, "", false},
        // The name chosen last carries its own folder.
        {"E:\\mine\\a.png", "D:\\Shots\\shot0004.BMP", "C:\\P", SaveFormatBitmap, "", true},
        {"E:\\mine\\a.bmp", "", "C:\\P", SaveFormatPng, "", false},
        {"E:\\mine\\a", "", "C:\\P", SaveFormatPng, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saveAs) + " / " + c.sequential + " / " + c.pictures);
        SaveDialogStart start;
        // Filled with x so that a folder the function leaves unwritten cannot pass for an empty
        // one.
        std::memset(&start, 'x', sizeof start);
        ChooseSaveDialogStart(c.saveAs, c.sequential, c.pictures, c.format, &start);
        EXPECT_STREQ(start.folder, c.folder);
        EXPECT_EQ(start.png, c.png);
    }
}

TEST_F(SaveAs, OpensInPicturesFirstThenWhereTheLastSaveWent)
{
    StoreTestCapture(2, 2, Mode24Bit);
    Settings.EdtFmt = SaveFormatPng;
    Answer = nullptr;
    EXPECT_EQ(SaveCaptureAs(), -1);
    MemoryFolders::Pictures = "";
    EXPECT_EQ(SaveCaptureAs(), -1);
    MemoryFolders::Pictures = "C:\\Users\\u\\Pictures";
    std::strcpy(SequentialSavedName, "D:\\Shots\\shot0002.BMP");
    EXPECT_EQ(SaveCaptureAs(), -1);
    Answer = "C:\\x.png";
    // This fourth dialog still opens in D:\Shots, as the three before it were cancelled and no
    // Save As name exists yet. The fifth gets an empty folder, because the proposed C:\x.png
    // brings its own.
    EXPECT_EQ(SaveCaptureAs(), 0);
    EXPECT_EQ(SaveCaptureAs(), 0);
    EXPECT_EQ(Started, (std::vector<std::string>{"C:\\Users\\u\\Pictures|png", "|png", "D:\\Shots|bmp",
                                                 "D:\\Shots|bmp", "|png"}));
    EXPECT_EQ(Proposed.back(), "C:\\x.png");
}

TEST_F(SaveAs, WithoutCaptureAsksNothing)
{
    Answer = "C:\\a.BMP";
    EXPECT_EQ(SaveCaptureAs(), 1);
    EXPECT_TRUE(Proposed.empty());
    EXPECT_TRUE(MemoryFiles::Written.empty());
}

TEST_F(SaveAs, WritesChosenNameAndProposesItNextTime)
{
    StoreTestCapture(5, 4, Mode8Bit);
    Answer = "C:\\Pictures\\first.BMP";
    EXPECT_EQ(SaveCaptureAs(), 0);
    ASSERT_TRUE(MemoryFiles::Written.count("C:\\Pictures\\first.BMP"));
    ExpectBitmapOf(MemoryFiles::Written["C:\\Pictures\\first.BMP"]);

    // A cancelled dialog writes nothing, says nothing, and keeps the proposal.
    Answer = nullptr;
    EXPECT_EQ(SaveCaptureAs(), -1);
    Answer = "C:\\Pictures\\second.BMP";
    EXPECT_EQ(SaveCaptureAs(), 0);
    // Three dialogs, one per call: nothing to propose at first, then the first name twice, because
    // the cancelled dialog in the middle did not replace it.
    EXPECT_EQ(Proposed, (std::vector<std::string>{"", "C:\\Pictures\\first.BMP", "C:\\Pictures\\first.BMP"}));
    EXPECT_EQ(MemoryFiles::Written.size(), 2u);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveAs, SequentialSaveDoesNotChangeTheProposal)
{
    StoreTestCapture(2, 2, Mode24Bit);
    SeriesLister = FakeSeries;
    SeriesFolder.clear();
    std::strcpy(Settings.EdtTmpPath, "D:\\Shots\\shot.bmp");
    Answer = "C:\\x.BMP";
    ASSERT_EQ(SaveCaptureAs(), 0);
    // The numbered save keeps its name in SequentialSavedName, apart from the SaveAsName that the
    // next dialog proposes.
    ASSERT_EQ(SaveCaptureSequential(), 0);
    ASSERT_EQ(SaveCaptureAs(), 0);
    EXPECT_EQ(Proposed.back(), "C:\\x.BMP");
}

TEST_F(SaveAs, TheNameDecidesBetweenPngAndBitmap)
{
    // The extension at the very end decides, in upper or lower case, once trailing dots and blanks
    // are dropped: "e.png . " is a PNG, "h.png.bmp" and "i.pngx" are not, and in "C:\j.png\k" the
    // dot belongs to a folder.
    struct { const char* name; bool png; } const cases[] = {
        {"C:\\Pictures\\a.png", true},   {"C:\\Pictures\\b.PNG", true},
        {"C:\\Pictures\\c.pNg", true},   {"C:\\Pictures\\d.png.", true},   // Windows drops the dots
        {"C:\\Pictures\\e.png . ", true}, {".png", true},
        {"C:\\Pictures\\f.bmp", false},  {"C:\\Pictures\\g", false},
        {"C:\\Pictures\\h.png.bmp", false}, {"C:\\Pictures\\i.pngx", false},
        {"C:\\Pictures\\png", false},    {"C:\\j.png\\k", false},
        {"C:\\Pictures\\l.pn", false},   {"", false},
    };
    StoreTestCapture(9, 5, Mode4Bit);
    // The save fills in the resolution before it writes. Doing the same here gives the reference
    // PNG the same fields.
    FillCaptureResolution();
    PngBlock png;
    ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
    const std::vector<uint8_t> pngFile(png.bytes, png.bytes + png.size);
    std::free(png.bytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NamesPngFile(c.name), c.png);
        // The empty name is tried on NamesPngFile alone, as there is no file to save under it.
        if (!*c.name)
            continue;
        MemoryFiles::Written.clear();
        Answer = c.name;
        ASSERT_EQ(SaveCaptureAs(), 0);
        ASSERT_EQ(MemoryFiles::Written.size(), 1u);
        const std::vector<uint8_t>& file = MemoryFiles::Written.begin()->second;
        if (c.png)
            EXPECT_TRUE(file == pngFile);
        else
            ExpectBitmapOf(file);
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveAs, WriterFailureIsPassedOn)
{
    StoreTestCapture(2, 2, Mode24Bit);
    // One name for each writer, so both are shown to pass the failure on with the same code and
    // message.
    for (const char* name : {"Q:\\missing\\x.BMP", "Q:\\missing\\x.png"}) {
        ClearRecordedWarnings();
        Answer = name;
        MemoryFiles::Refused.insert(Answer);
        EXPECT_EQ(SaveCaptureAs(), -2);
        EXPECT_EQ(Warnings(), (std::vector<std::string>{"Couldn't create file:\n" + std::string(name) + "\nReason 5."}));
        EXPECT_TRUE(HasCapture());
    }
}

TEST_F(SaveAs, ReplacesAnExistingFileOnlyWithTheCompleteNewOne)
{
    StoreTestCapture(4, 3, Mode8Bit);
    Answer = "C:\\Pictures\\old.BMP";
    // The name is taken, so the move succeeds only when it asks for replacement; without that it
    // would fail with code 80.
    MemoryFiles::Written[Answer] = {'o', 'l', 'd'};
    EXPECT_EQ(SaveCaptureAs(), 0);
    ExpectBitmapOf(MemoryFiles::Written[Answer]);
    EXPECT_EQ(MemoryFiles::Written.size(), 1u);
}

// ---- Copy -------------------------------------------------------------------------------

// A clipboard that logs every call and can refuse a chosen step.
struct FakeClipboard {
    static std::string log;
    static std::string refuse;  // "open", or "obtain", "lock" or "set" with the number of that call ("set2")
    static std::vector<std::vector<uint8_t>> blocks;      // every block obtained, in order
    static std::map<int, std::vector<uint8_t>> content;   // what the clipboard holds, by format
    static int blocksOut;                                 // obtained and not handed over or released
    static int obtains, locks, sets;

    // True when the scripted refusal is this very call: "obtain3" matches the third Obtain and no
    // other, since the callers raise their counter before they ask.
    static bool Refused(const char* step, int number)
    {
        return refuse == step + std::to_string(number);
    }
    static bool Open() { log += "open "; return refuse != "open"; }
    static void Empty() { log += "empty "; content.clear(); }
    static ClipboardBlock Obtain(uint32_t bytes)
    {
        log += "obtain(" + std::to_string(bytes) + ") ";
        if (Refused("obtain", ++obtains))
            return nullptr;
        // A fill of 0xEE makes bytes the copy forgets to write differ from the expected zeros and
        // pixels.
        blocks.emplace_back(bytes, 0xEE);
        ++blocksOut;
        // The handle is the position plus one, so the first block gets 1 and is not mistaken for
        // the null of a failure.
        return reinterpret_cast<ClipboardBlock>(static_cast<uintptr_t>(blocks.size()));
    }
    // Released blocks stay in the vector, so a handle keeps its position until Reset.
    static std::vector<uint8_t>& Of(ClipboardBlock block)
    {
        return blocks[reinterpret_cast<uintptr_t>(block) - 1];
    }
    static uint8_t* Lock(ClipboardBlock block)
    {
        log += "lock ";
        return Refused("lock", ++locks) ? nullptr : Of(block).data();
    }
    static void Unlock(ClipboardBlock) { log += "unlock "; }
    static void Release(ClipboardBlock) { log += "release "; --blocksOut; }
    // An accepted block belongs to the clipboard and no longer counts as out; a refused one stays
    // with the caller, who has to release it.
    static bool Set(ClipboardFormat format, ClipboardBlock block)
    {
        // Indexed by the format value, so the order must match ClipboardFormat: PNG 0, the fifth
        // version 1, the plain bitmap 2.
        static const char* const names[] = {"png", "dibv5", "dib"};
        log += std::string("set(") + names[format] + ") ";
        if (Refused("set", ++sets))
            return false;
        content[format] = Of(block);
        --blocksOut;
        return true;
    }
    static void Close() { log += "close"; }
    // Clears the scripted refusal too, so a test must set refuse after this call.
    static void Reset()
    {
        log.clear();
        refuse.clear();
        blocks.clear();
        content = {{ClipboardDib, {1, 2, 3}}};   // something to see replaced
        blocksOut = obtains = locks = sets = 0;
    }
};
std::string FakeClipboard::log;
std::string FakeClipboard::refuse;
std::vector<std::vector<uint8_t>> FakeClipboard::blocks;
std::map<int, std::vector<uint8_t>> FakeClipboard::content;
int FakeClipboard::blocksOut, FakeClipboard::obtains, FakeClipboard::locks, FakeClipboard::sets;

// The copy over FakeClipboard, reset for each test. Png() and Obtains() supply the expected data
// and the expected stretch of the log.
class Copy : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        FakeClipboard::Reset();
        ClipboardLayer = {FakeClipboard::Open, FakeClipboard::Empty, FakeClipboard::Obtain, FakeClipboard::Lock,
                          FakeClipboard::Unlock, FakeClipboard::Release, FakeClipboard::Set, FakeClipboard::Close};
    }
    // The PNG file the encoder makes of the converted capture, as the clipboard must get it.
    static std::vector<uint8_t> Png()
    {
        PngBlock png = {nullptr, 0};
        // The resolution must be in the header by now, through CopyCapture or
        // FillCaptureResolution, or the bytes differ from those the clipboard gets.
        EXPECT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
        std::vector<uint8_t> bytes(png.bytes, png.bytes + png.size);
        std::free(png.bytes);
        return bytes;
    }
    // The log from the first obtain to the last unlock of a copy without a refusal. The fifth
    // version's header takes 124 bytes instead of 40, hence the 84 more: a bitmap of 360 bytes
    // needs a second block of 444.
    static std::string Obtains(size_t png, size_t dib)
    {
        return "obtain(" + std::to_string(png) + ") lock unlock obtain(" + std::to_string(dib + 84) +
               ") lock unlock obtain(" + std::to_string(dib) + ") lock unlock ";
    }
};

TEST_F(Copy, WithoutCaptureLeavesClipboardAlone)
{
    EXPECT_EQ(CopyCapture(), 1);
    EXPECT_EQ(FakeClipboard::log, "");
    EXPECT_EQ(FakeClipboard::content[ClipboardDib], (std::vector<uint8_t>{1, 2, 3}));
}

// Three formats, in this order: the PNG file, the bitmap with the fifth version's header, the plain
// bitmap (header, palette, pixels, as a bitmap file holds them after its file header).
TEST_F(Copy, PngThenBothBitmapFormatsInEveryMode)
{
    // The size is header, palette and rows padded to four bytes. 10 x 10 at 24 bits is 40 + 10 *
    // 32 = 360, 100 x 100 at 8 bits is 40 + 1024 + 10000 = 11064, and 1 x 1 at 1 bit is 40 + 8 + 4
    // = 52.
    struct {
        int32_t width, height, mode;
        uint32_t size;
    } const cases[] = {
        {10, 10, Mode24Bit, 360},
        {100, 100, Mode8Bit, 11064},
        {100, 100, ModeGrayscale, 11064},
        {1, 1, Mode1Bit, 52},
        {3, 2, Mode4Bit, 40 + 64 + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << c.mode);
        StoreTestCapture(c.width, c.height, c.mode);
        // The log is compared as a whole, so the calls of the case before must be gone.
        FakeClipboard::Reset();
        EXPECT_EQ(CopyCapture(), 0);
        const std::vector<uint8_t> png = Png();
        EXPECT_EQ(FakeClipboard::log,
                  "open empty " + Obtains(png.size(), c.size) + "set(png) set(dibv5) set(dib) close");
        EXPECT_EQ(FakeClipboard::content.size(), 3u);
        EXPECT_EQ(FakeClipboard::content[ClipboardPng], png);

        const std::vector<uint8_t> converted = ConvertedBytes();
        const std::vector<uint8_t>& dib = FakeClipboard::content[ClipboardDib];
        EXPECT_EQ(dib, converted);
        // The resolution fields are filled as the file writer fills them: 3200 on 1024 x 768 and 32 x 24 cm.
        ASSERT_EQ(dib.size(), c.size);
        EXPECT_EQ(GetLE32(dib.data() + InfoOffsetXPelsPerMeter), 3200u);
        EXPECT_EQ(GetLE32(dib.data() + InfoOffsetYPelsPerMeter), 3200u);

        // The fifth version: the same fields, then the colour space; palette and rows unchanged.
        const std::vector<uint8_t>& v5 = FakeClipboard::content[ClipboardDibV5];
        ASSERT_EQ(v5.size(), c.size + 84);
        EXPECT_EQ(GetLE32(v5.data()), 124u);
        for (int offset : {4, 8, 12, 16, 24, 28, 32, 36})
            EXPECT_EQ(GetLE32(v5.data() + offset), GetLE32(dib.data() + offset)) << "offset " << offset;
        BitmapInfoHeader header = LoadInfoHeader(dib.data());
        // The image size is checked by itself, not against the plain header: rows times stride, 10
        // * 32 = 320 for the first case.
        EXPECT_EQ(GetLE32(v5.data() + 20), RowStride(header.width, header.bits) * uint32_t(header.height));
        for (int offset = 40; offset < 56; offset += 4)
            EXPECT_EQ(GetLE32(v5.data() + offset), 0u) << "no masks for rows of palette indices or BGR";
        EXPECT_EQ(GetLE32(v5.data() + 56), 0x73524742u) << "sRGB";
        for (int offset = 60; offset < 108; offset += 4)
            EXPECT_EQ(GetLE32(v5.data() + offset), 0u) << "no end points or gamma with sRGB";
        EXPECT_EQ(GetLE32(v5.data() + 108), 4u) << "the intent for pictures";
        for (int offset = 112; offset < 124; offset += 4)
            EXPECT_EQ(GetLE32(v5.data() + offset), 0u) << "no profile";
        // Palette and rows start after each header, at byte 40 in the plain form and at 124 in
        // this one, and must agree from there to the end.
        EXPECT_TRUE(std::equal(converted.begin() + 40, converted.end(), v5.begin() + 124));
        EXPECT_EQ(FakeClipboard::blocksOut, 0);
        ClearCapture();
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(Copy, FailuresReportCloseAndLeaveNoBlockNorPartOfTheCopy)
{
    StoreTestCapture(10, 10, Mode24Bit);
    FillCaptureResolution();   // as the copy does first: the PNG carries the resolution
    // The length of the PNG depends on the encoder, so the expected log takes it from there
    // instead of a fixed number.
    const size_t png = Png().size();
    const std::string all = Obtains(png, 360);
    const std::string first = "obtain(" + std::to_string(png) + ") lock ";
    const std::string two = first + "unlock obtain(444) lock ";
    // Each block obtained and not handed over is released once. When the third obtain fails, two
    // are out; when the first set fails, all three are; when the third set fails, the clipboard
    // already owns two and one release follows. A block whose lock failed is released without an
    // unlock.
    struct {
        const char* refuse;
        int result;
        const char* message;
        std::string log;
        bool emptied;
    } const cases[] = {
        {"open", -1, "Could not open clipboard!", "open ", false},
        {"obtain1", -2, "Not enough memory!", "open empty obtain(" + std::to_string(png) + ") close", true},
        {"lock1", -2, "Not enough memory!", "open empty " + first + "release close", true},
        {"obtain3", -2, "Not enough memory!", "open empty " + two + "unlock obtain(360) release release close", true},
        {"lock2", -2, "Not enough memory!", "open empty " + two + "release release close", true},
        {"set1", -3, "Could not copy the image to the clipboard!",
         "open empty " + all + "set(png) release release release empty close", true},
        {"set3", -3, "Could not copy the image to the clipboard!",
         "open empty " + all + "set(png) set(dibv5) set(dib) release empty close", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refuse);
        ClearRecordedWarnings();
        FakeClipboard::Reset();
        // Comes after Reset, which would clear it.
        FakeClipboard::refuse = c.refuse;
        EXPECT_EQ(CopyCapture(), c.result);
        EXPECT_EQ(FakeClipboard::log, c.log);
        // A clipboard that did not open keeps its old content. From then on the old content is
        // gone, and a refused set empties the clipboard once more, so formats already handed over
        // do not stay as half a copy.
        EXPECT_EQ(FakeClipboard::content.empty(), c.emptied);
        EXPECT_EQ(FakeClipboard::blocksOut, 0);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(Warnings()[0], c.message);
        EXPECT_TRUE(HasCapture());
    }
}

// The PNG is made before the clipboard is opened: without the memory for it, the clipboard is
// never touched.
TEST_F(Copy, NoMemoryForThePngLeavesTheClipboardAsItWas)
{
    StoreTestCapture(10, 10, Mode24Bit);
    // ActionTest does not save this hook, so the test puts it back itself. The check before that
    // is an EXPECT, as a failing ASSERT would return with the hook still replaced.
    void* (*saved)(size_t) = ObtainPngMemory;
    ObtainPngMemory = [](size_t) -> void* { return nullptr; };
    EXPECT_EQ(CopyCapture(), -2);
    ObtainPngMemory = saved;
    EXPECT_EQ(FakeClipboard::log, "");
    EXPECT_EQ(FakeClipboard::content[ClipboardDib], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Not enough memory!"}));
}

// ---- Edit -------------------------------------------------------------------------------

struct FakeEditor {
    static const char* folder;  // null: the platform names no temporary folder
    // What Start answers; the attempt is noted in started either way, so a failed start can be
    // told from none.
    static bool starts;
    static std::vector<std::string> started;  // "program|parameter"
    static EditorPathKind kind;               // what every program path not in `paths` names
    static std::map<std::string, EditorPathKind> paths;

    static bool Folder(char* out, uint32_t size)
    {
        if (!folder)
            return false;
        EXPECT_EQ(size, uint32_t(PathTextSize));   // a path in any script
        std::strcpy(out, folder);
        return true;
    }
    static bool Start(const char* program, const char* parameter)
    {
        started.push_back(std::string(program) + "|" + parameter);
        return starts;
    }
    // Compares the path exactly as it is passed, so one still in quotation marks is not found in
    // paths and gets the default kind.
    static EditorPathKind Kind(const char* path)
    {
        auto known = paths.find(path);
        return known != paths.end() ? known->second : kind;
    }
    // The verbs the system has a program for; every hand-off is noted as "verb|file".
    static std::set<std::string> verbs;
    // Notes the attempt before it answers, so started also shows refused verbs and the order in
    // which they were tried.
    static bool StartVerb(const char* verb, const char* file)
    {
        started.push_back(std::string(verb) + "|" + file);
        return verbs.count(verb) != 0;
    }
};
std::set<std::string> FakeEditor::verbs;
const char* FakeEditor::folder;
bool FakeEditor::starts;
std::vector<std::string> FakeEditor::started;
EditorPathKind FakeEditor::kind;
std::map<std::string, EditorPathKind> FakeEditor::paths;

// Starts from the case where everything works: a temporary folder, an editor that is a file and
// starts, and programs for both verbs. Each test then changes the part it is about.
class Edit : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        FakeEditor::folder = "C:\\windows\\temp\\";
        FakeEditor::starts = true;
        FakeEditor::started.clear();
        FakeEditor::kind = EditorPathFile;
        FakeEditor::paths.clear();
        FakeEditor::verbs = {"edit", "open"};
        EditorLayer = {FakeEditor::Folder, FakeEditor::Kind, FakeEditor::Start, FakeEditor::StartVerb};
        std::strcpy(Settings.EdtPrgPath, "C:\\Paint\\paint.exe");
        // The bitmap hand-off of a key from before; the PNG one has a test of its own.
        Settings.EdtFmt = SaveFormatBitmap;
    }
};

TEST_F(Edit, WritesTempFileThenStartsEditorOnIt)
{
    // No capture is stored yet, so the answer is 1 and no editor is started.
    EXPECT_EQ(EditCapture(), 1);
    EXPECT_TRUE(FakeEditor::started.empty());

    StoreTestCapture(6, 5, Mode1Bit);
    EXPECT_EQ(EditCapture(), 0);
    ASSERT_TRUE(MemoryFiles::Written.count("C:\\windows\\temp\\Pictrove.BMP"));
    ExpectBitmapOf(MemoryFiles::Written["C:\\windows\\temp\\Pictrove.BMP"]);
    // Quoted: the folder may hold blanks, and the editor must get one argument.
    EXPECT_EQ(FakeEditor::started, (std::vector<std::string>{"C:\\Paint\\paint.exe|\"C:\\windows\\temp\\Pictrove.BMP\""}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(Edit, ThePngChoiceHandsOverAPngFile)
{
    StoreTestCapture(6, 5, Mode8Bit);
    Settings.EdtFmt = SaveFormatPng;
    EXPECT_EQ(EditCapture(), 0);
    ASSERT_EQ(MemoryFiles::Written.size(), 1u);
    ASSERT_TRUE(MemoryFiles::Written.count("C:\\windows\\temp\\Pictrove.png"));
    ExpectPngOf(MemoryFiles::Written["C:\\windows\\temp\\Pictrove.png"]);
    EXPECT_EQ(FakeEditor::started, (std::vector<std::string>{"C:\\Paint\\paint.exe|\"C:\\windows\\temp\\Pictrove.png\""}));
    EXPECT_STREQ(EditorHandedFile, "C:\\windows\\temp\\Pictrove.png");
    // Null while an editor of the user's own is set; a verb here would mean that the system's
    // program got the file.
    EXPECT_EQ(EditorVerbUsed, nullptr);
}

// No editor set: the file goes to the system's program for its type, for editing if it has one,
// else for opening; only with neither does the message come. The file is written first either way.
TEST_F(Edit, WithoutAnEditorTheSystemsEditThenOpenProgramGetsTheFile)
{
    const std::string temp = "C:\\windows\\temp\\Pictrove.png";
    struct {
        std::set<std::string> verbs;
        int result;
        std::vector<std::string> tried;
        // The verb that took the file, or null when neither did; it also selects the checks made
        // below.
        const char* used;
    } const cases[] = {
        {{"edit", "open"}, 0, {"edit|" + temp}, "edit"},
        {{"open"}, 0, {"edit|" + temp, "open|" + temp}, "open"},
        {{}, -1, {"edit|" + temp, "open|" + temp}, nullptr},
    };
    StoreTestCapture(4, 3, Mode24Bit);
    Settings.EdtPrgPath[0] = '\0';
    Settings.EdtFmt = SaveFormatPng;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tried.size());
        ClearRecordedWarnings();
        MemoryFiles::Written.clear();
        FakeEditor::started.clear();
        FakeEditor::verbs = c.verbs;
        EXPECT_EQ(EditCapture(), c.result);
        EXPECT_EQ(FakeEditor::started, c.tried);
        ASSERT_TRUE(MemoryFiles::Written.count(temp));
        ExpectPngOf(MemoryFiles::Written[temp]);
        if (c.used) {
            EXPECT_STREQ(EditorVerbUsed, c.used);
            EXPECT_EQ(EditorHandedFile, temp);
            EXPECT_TRUE(Warnings().empty());
        } else {
            // The case before left "open" here, so null shows that a failed hand-off does not keep
            // an old verb.
            EXPECT_EQ(EditorVerbUsed, nullptr);
            EXPECT_EQ(Warnings(), (std::vector<std::string>{"No editor specified!\nPlease check the edit options."}));
        }
    }
}

TEST_F(Edit, TempFileNotWrittenStartsNothing)
{
    StoreTestCapture(2, 2, Mode24Bit);
    MemoryFiles::Refused.insert("C:\\windows\\temp\\Pictrove.BMP");
    EXPECT_EQ(EditCapture(), -2);
    EXPECT_TRUE(FakeEditor::started.empty());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Couldn't create file:\nC:\\windows\\temp\\Pictrove.BMP\nReason 5."}));

    ClearRecordedWarnings();
    // A missing temporary folder gives the same -2 as a file that cannot be written. With no path
    // to show, the message names the file alone and gives a reason of its own.
    FakeEditor::folder = nullptr;
    EXPECT_EQ(EditCapture(), -2);
    EXPECT_TRUE(FakeEditor::started.empty());
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Couldn't create file:\nPictrove.BMP\nThere is no folder for temporary files."}));
}

TEST_F(Edit, EditorThatDoesNotStartIsNamedAfterTheFileIsWritten)
{
    StoreTestCapture(2, 2, Mode24Bit);
    // The start is the last step, so its failure has its own code, -3, and finds the temporary
    // file already written.
    FakeEditor::starts = false;
    EXPECT_EQ(EditCapture(), -3);
    EXPECT_TRUE(MemoryFiles::Written.count("C:\\windows\\temp\\Pictrove.BMP"));
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Failed to execute:\nC:\\Paint\\paint.exe\nPlease check the edit options!"}));
}

TEST_F(Edit, OnlyAProgramIsStarted)
{
    // A folder is refused whatever its name. A file that exists needs a program's extension: exe,
    // bat, cmd or com. A missing path is still tried when it ends in exe or has no extension, but
    // not when it ends in txt or in a backslash. The dot in C:\v1.2\paint belongs to the folder,
    // so that name counts as one without an extension: refused as a file, tried when missing.
    struct {
        const char* program;
        EditorPathKind kind;
        bool started;
    } const cases[] = {
        {"C:\\Paint\\paint.exe", EditorPathFile, true},
        {"C:\\Paint\\PAINT.EXE", EditorPathFile, true},
        {"C:\\Tools\\edit.bat", EditorPathFile, true},
        {"C:\\Tools\\edit.cmd", EditorPathFile, true},
        {"C:\\Tools\\edit.com", EditorPathFile, true},
        {"\"C:\\Program Files\\Paint\\paint.exe\"", EditorPathMissing, true},
        {"mspaint", EditorPathMissing, true},                  // the system looks for mspaint.exe
        {"C:\\missing\\editor.exe", EditorPathMissing, true},  // the system's own failure follows
        {"C:\\Paint", EditorPathFolder, false},              // a folder would open a file manager
        {"C:\\Paint\\paint.exe", EditorPathFolder, false},   // a folder named as the editor
        {"C:\\Paint\\readme.txt", EditorPathFile, false},    // a document, not a program
        {"C:\\Paint\\readme.txt", EditorPathMissing, false},
        {"C:\\Paint\\paint", EditorPathFile, false},         // no extension: no program to start
        {"C:\\v1.2\\paint", EditorPathFile, false},
        {"C:\\v1.2\\paint", EditorPathMissing, true},
        {"C:\\Paint\\", EditorPathMissing, false},
    };
    StoreTestCapture(2, 2, Mode24Bit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ClearRecordedWarnings();
        FakeEditor::started.clear();
        FakeEditor::kind = c.kind;
        std::strcpy(Settings.EdtPrgPath, c.program);
        // A refused path gives the same code and message as an editor that fails to start; the
        // empty list of starts tells the two apart.
        EXPECT_EQ(EditCapture(), c.started ? 0 : -3);
        EXPECT_EQ(FakeEditor::started.size(), c.started ? 1u : 0u);
        if (c.started)
            EXPECT_TRUE(Warnings().empty());
        else
            EXPECT_EQ(Warnings(), (std::vector<std::string>{std::string("Failed to execute:\n") + c.program +
                                                             "\nPlease check the edit options!"}));
    }
}

TEST_F(Edit, AQuotedPathIsCheckedAndStartedAsTheNameItQuotes)
{
    // As the file system answers: quotation marks are no part of any name it holds.
    FakeEditor::kind = EditorPathMissing;
    // The names are listed without quotation marks. If the marks were still on when the kind is
    // asked, "C:\Tools" would be reported as missing instead of as a folder, and the refusal
    // expected below would not come from its kind.
    FakeEditor::paths = {{"C:\\Tools", EditorPathFolder},
                         {"C:\\Tools\\paint", EditorPathFile},
                         {"C:\\Tools\\paint.exe", EditorPathFile}};
    struct {
        const char* program;
        const char* started;   // null: nothing started
    } const cases[] = {
        {"\"C:\\Tools\"", nullptr},             // a folder would open a file manager
        {"\"C:\\Tools\\paint\"", nullptr},      // an existing file without a program's extension
        {"\"C:\\Tools\\paint.exe\"", "C:\\Tools\\paint.exe"},
        {"\"C:\\Tools\\mspaint\"", "C:\\Tools\\mspaint"},   // not there: the system looks for it
    };
    StoreTestCapture(2, 2, Mode24Bit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ClearRecordedWarnings();
        FakeEditor::started.clear();
        std::strcpy(Settings.EdtPrgPath, c.program);
        EXPECT_EQ(EditCapture(), c.started ? 0 : -3);
        if (c.started) {
            // The program loses its quotation marks, while the file name after it is given in
            // quotation marks of its own.
            EXPECT_EQ(FakeEditor::started,
                      (std::vector<std::string>{std::string(c.started) + "|\"C:\\windows\\temp\\Pictrove.BMP\""}));
            EXPECT_TRUE(Warnings().empty());
        } else {
            EXPECT_TRUE(FakeEditor::started.empty());
            // The message repeats the setting as it was entered, quotation marks included, so the
            // user can recognise it.
            EXPECT_EQ(Warnings(), (std::vector<std::string>{std::string("Failed to execute:\n") + c.program +
                                                             "\nPlease check the edit options!"}));
        }
    }
}

// ---- Print ------------------------------------------------------------------------------

TEST_F(ActionTest, PrintWithoutPrinterNeverClaimsSuccess)
{
    // The capture is checked before the printer: without one the answer is 1 and no message, and
    // with one the missing printer gives -1 and a warning. The test sets no printer itself and
    // needs none left over, which is why NoticeTest resets its own in TearDown.
    EXPECT_EQ(PrintCapture(), 1);
    EXPECT_TRUE(Warnings().empty());
    StoreTestCapture(2, 2, Mode24Bit);
    EXPECT_EQ(PrintCapture(), -1);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"No printer specified!\nPlease check the print options."}));
}

}  // namespace
