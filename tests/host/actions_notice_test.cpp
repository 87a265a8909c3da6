// The notice after actions: a line per outcome from the actions' own state, and its fitting into the balloon.
#include "tests/host/actions_fixture.h"

#include "actions/action_notice.h"
#include "actions/actions.h"
#include "actions/dispatch.h"
#include "actions/print_layer.h"
#include "actions/printers.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_mode.h"

#include <cstring>
#include <string>

namespace {

// Pins down the text shown after actions, which is built from noted events and from global state
// such as SaveAsName, SequentialSavedName and the converted capture. Each test sets that state,
// notes outcomes directly or through the dispatcher and the page-button functions, then reads the
// text with Notice() and the file a click opens with ActionNoticeFile(). Noted lines pile up until
// ClearActionNotice, so tests clear between cases. The fixture sets the globals after the base
// SetUp and resets them before the base TearDown. The last tests cover the shortening of long
// paths, also in UTF-8.
class NoticeTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        ClearActionNotice();
        std::strcpy(NoticeDash, "\x97");   // Windows-1252's em dash, as the program picks it there
        std::strcpy(Printer[0], "Office Laser");
        PrinterNames = Printer;
        PrinterCount = 1;
        PrinterIndex = 0;
        SequentialSavedName[0] = '\0';
        SequentialMadeFolder[0] = '\0';
        EditorVerbUsed = nullptr;
    }
    void TearDown() override
    {
        // PrinterNames points into this fixture object, so it must be cleared before the object is
        // destroyed.
        PrinterNames = nullptr;
        PrinterCount = 0;
        PrinterIndex = -1;
        ClearActionNotice();
        std::strcpy(NoticeDash, "-");
        ActionTest::TearDown();
    }
    static std::string Notice()
    {
        char text[NoticeTextSize];
        // Filled with x so that a call that writes nothing cannot pass for an empty notice.
        std::memset(text, 'x', sizeof text);
        ComposeActionNotice(text, sizeof text);
        return text;
    }
    char Printer[1][PrinterNameSize] = {};
};

// The three events about a saved file also name the file a click opens; for the other four
// ActionNoticeFile() stays empty.
TEST_F(NoticeTest, EachOutcomeSaysWhatWasDone)
{
    StoreTestCapture(401, 121, Mode24Bit);
    std::strcpy(SaveAsName, "C:\\Shots\\chosen.BMP");
    std::strcpy(SequentialSavedName, "C:\\Shots\\shot0003.BMP");
    std::strcpy(Settings.EdtPrgPath, "C:\\Tools\\paint.exe");
    struct {
        NoticeEvent event;
        const char* text;
        const char* file;
    } const cases[] = {
        {NoticeEvent::SavedAs, "Saved C:\\Shots\\chosen.BMP \x97 401 x 121, 24 Bit", "C:\\Shots\\chosen.BMP"},
        {NoticeEvent::SavedSequential, "Saved C:\\Shots\\shot0003.BMP \x97 401 x 121, 24 Bit",
         "C:\\Shots\\shot0003.BMP"},
        {NoticeEvent::AlreadySaved, "Already saved as C:\\Shots\\shot0003.BMP", "C:\\Shots\\shot0003.BMP"},
        {NoticeEvent::Copied, "Copied 401 x 121, 24 Bit to the clipboard", ""},
        {NoticeEvent::Printed, "Sent to printer Office Laser", ""},
        {NoticeEvent::Opened, "Opened in C:\\Tools\\paint.exe", ""},
        {NoticeEvent::NoCapture, "There is no capture yet: take one with the hot-key or \"New\".", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the line of the case before, which would otherwise still be in the notice.
        ClearActionNotice();
        EXPECT_EQ(Notice(), "") << "nothing noted, nothing to say";
        NoteActionOutcome(c.event);
        EXPECT_EQ(Notice(), c.text);
        EXPECT_STREQ(ActionNoticeFile(), c.file);
    }
}

// A folder the numbered save had to make is told before the file, which stays the one a click opens.
TEST_F(NoticeTest, AFolderMadeForTheSeriesIsToldBeforeTheFile)
{
    StoreTestCapture(16, 9, Mode8Bit);
    std::strcpy(SequentialSavedName, "C:\\Users\\u\\Pictures\\Pictrove\\shot0001.png");
    // Set by hand here; in a real run SaveCaptureSequential fills it when it had to make the
    // folder and leaves it empty otherwise.
    std::strcpy(SequentialMadeFolder, "C:\\Users\\u\\Pictures\\Pictrove");
    NoteActionOutcome(NoticeEvent::SavedSequential);
    EXPECT_EQ(Notice(), "Created the folder C:\\Users\\u\\Pictures\\Pictrove\n"
                        "Saved C:\\Users\\u\\Pictures\\Pictrove\\shot0001.png \x97 16 x 9, 8 Bit");
    EXPECT_STREQ(ActionNoticeFile(), SequentialSavedName);

    // "Already saved" made nothing, whatever the last save made.
    ClearActionNotice();
    // SequentialMadeFolder still holds the folder, so it is the event that keeps the "Created"
    // line out.
    NoteActionOutcome(NoticeEvent::AlreadySaved);
    EXPECT_EQ(Notice(), "Already saved as C:\\Users\\u\\Pictures\\Pictrove\\shot0001.png");
}

TEST_F(NoticeTest, AHandOffToTheSystemNamesTheVerbAndTheFile)
{
    StoreTestCapture(2, 2, Mode8Bit);
    std::strcpy(EditorHandedFile, "C:\\Temp\\Pictrove.png");
    Settings.EdtPrgPath[0] = '\0';
    for (const char* verb : {"edit", "open"}) {
        ClearActionNotice();
        // With a verb noted, the line names that verb and EditorHandedFile instead of the editor's
        // path.
        EditorVerbUsed = verb;
        NoteActionOutcome(NoticeEvent::Opened);
        EXPECT_EQ(Notice(), std::string("Opened with Windows' \"") + verb + "\" action: C:\\Temp\\Pictrove.png");
    }
    EditorVerbUsed = nullptr;
}

TEST_F(NoticeTest, TheSizeAndModeAreThoseOfTheConvertedCapture)
{
    StoreTestCapture(50, 40, Mode24Bit);
    // Takes a part of 20 x 10 at 5, 6 out of the 50 x 40 source. The expected text shows that the
    // size is read from the converted capture, not from the source.
    ASSERT_EQ(ConvertCapture(5, 6, 20, 10, ModeGrayscale), 0);   // as the adjust dialog leaves it
    NoteActionOutcome(NoticeEvent::Copied);
    EXPECT_EQ(Notice(), "Copied 20 x 10, Grayscale to the clipboard");
}

TEST_F(NoticeTest, TheDashIsTheOneInForceWhenTheNoticeIsComposed)
{
    // The platform picks its dash when it first shows a notice, after the first run's lines were noted.
    StoreTestCapture(2, 2, Mode8Bit);
    std::strcpy(SaveAsName, "C:\\a.BMP");
    std::strcpy(NoticeDash, "-");
    NoteActionOutcome(NoticeEvent::SavedAs);
    // Changed between noting and composing: a line finished when it was noted would still show
    // "-".
    std::strcpy(NoticeDash, "\x97");
    EXPECT_EQ(Notice(), "Saved C:\\a.BMP \x97 2 x 2, 8 Bit");
}

TEST_F(NoticeTest, APrintJobWithoutItsPictureSaysNothing)
{
    StoreTestCapture(4, 4, Mode8Bit);
    // Default action 3 with no letter runs the print entry alone, so the null entries are not
    // called.
    const CaptureActionTable printed = {nullptr, nullptr, [] { return 0; }, nullptr, nullptr};
    EXPECT_EQ(DispatchCaptureActions(printed, 3, 0), 0);
    EXPECT_EQ(Notice(), "Sent to printer Office Laser");
    // Cancelled by the user, or ended with the driver's refusal of the picture: nothing was
    // printed, yet the job ended as the user wanted (the main window stays hidden, the capture
    // counts as used), from the capture and from the page's button alike.
    const CaptureActionProc unnoticed = [] { return int(ActionDoneUnnoticed); };
    const CaptureActionTable quiet = {nullptr, nullptr, unnoticed, nullptr, nullptr};
    ClearActionNotice();
    // Set to 1 first, so the 0 checked below proves that this run cleared the mark.
    CaptureBuffer.CaptureUnsaved = 1;
    EXPECT_EQ(DispatchCaptureActions(quiet, 3, 0), 0);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
    ClearActionNotice();
    CaptureBuffer.CaptureUnsaved = 1;
    // True tells the page to hide: the job counts as a success and the option is 1.
    EXPECT_TRUE(RunPageAction(unnoticed, NoticeEvent::Printed, 1));
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
}

TEST_F(NoticeTest, OneLinePerActionOfARunAndTheClickOpensTheLastFile)
{
    StoreTestCapture(8, 6, Mode4Bit);
    std::strcpy(SaveAsName, "C:\\a.BMP");
    std::strcpy(SequentialSavedName, "D:\\s\\shot0001.BMP");
    // The fourth entry, Edit, is the one that fails; the others answer 0.
    const CaptureActionTable succeed = {[] { return 0; }, [] { return 0; }, [] { return 0; }, [] { return -3; },
                                        [] { return 0; }};
    // Save As (default) and the letters' Save ran and succeeded; a failed Edit says nothing.
    EXPECT_EQ(DispatchCaptureActions(succeed, 1, 'S'), 0);
    // Default 1 is Save As and the letter S the numbered save. Lines follow the order of the runs,
    // and the file to open is that of the later one.
    EXPECT_EQ(Notice(), "Saved C:\\a.BMP \x97 8 x 6, 4 Bit\nSaved D:\\s\\shot0001.BMP \x97 8 x 6, 4 Bit");
    EXPECT_STREQ(ActionNoticeFile(), "D:\\s\\shot0001.BMP");

    ClearActionNotice();
    // Edit runs after Copy, so its -3 is the result, yet the line for the copy that succeeded
    // stays.
    EXPECT_EQ(DispatchCaptureActions(succeed, 4, 'C'), -3);
    EXPECT_EQ(Notice(), "Copied 8 x 6, 4 Bit to the clipboard");
    EXPECT_STREQ(ActionNoticeFile(), "");
}

TEST_F(NoticeTest, PageButtonsSayWhyTheyDidNothing)
{
    // The result 1 stands for no capture and gets a line; -2 is a failure the action has already
    // reported itself.
    const CaptureActionProc none = [] { return 1; };
    const CaptureActionProc failed = [] { return -2; };
    EXPECT_FALSE(RunPageAction(none, NoticeEvent::Copied, 1));
    EXPECT_EQ(Notice(), "There is no capture yet: take one with the hot-key or \"New\".");

    ClearActionNotice();
    EXPECT_FALSE(RunPageAction(failed, NoticeEvent::Copied, 1));
    EXPECT_EQ(Notice(), "") << "a failure has its own message";

    // The Save button once the capture is written: nothing is written again, and it says where it is.
    StoreTestCapture(3, 3, Mode8Bit);
    std::strcpy(SequentialSavedName, "C:\\Shots\\shot0009.BMP");
    // With this mark set the function does not run the action it was given, whose -2 would have
    // left the notice empty.
    CaptureBuffer.SequentialSaved = 1;
    ClearActionNotice();
    EXPECT_FALSE(RunPageSequentialSave(failed, 1));
    EXPECT_EQ(Notice(), "Already saved as C:\\Shots\\shot0009.BMP");
    EXPECT_STREQ(ActionNoticeFile(), "C:\\Shots\\shot0009.BMP");

    ClearCapture();
    ClearActionNotice();
    // The action would answer -2 and leave the notice empty, so this line comes from the function
    // itself.
    EXPECT_FALSE(RunPageSequentialSave(failed, 1));
    EXPECT_EQ(Notice(), "There is no capture yet: take one with the hot-key or \"New\".");
}

TEST_F(NoticeTest, LongFileNamesLoseTheMiddleOfTheirFoldersToFit)
{
    StoreTestCapture(1024, 768, ModeGrayscale);
    // The folder has 3 + 230 characters and "\shot0001.BMP" adds 13, which makes 246 for one path;
    // two lines of that kind must share one balloon.
    const std::string folder = "C:\\" + std::string(230, 'f');
    const std::string file = folder + "\\shot0001.BMP";
    std::strcpy(SequentialSavedName, file.c_str());
    std::strcpy(SaveAsName, (folder + "\\chosen.BMP").c_str());
    NoteActionOutcome(NoticeEvent::SavedAs);
    NoteActionOutcome(NoticeEvent::SavedSequential);
    const std::string text = Notice();
    EXPECT_EQ(text.size(), size_t(NoticeTextSize - 1)) << "as much as the balloon holds";
    const size_t lineBreak = text.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    const std::string first = text.substr(0, lineBreak), second = text.substr(lineBreak + 1);
    for (const std::string& line : {first, second}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.compare(0, 9, "Saved C:\\"), 0) << "the drive stays";
        EXPECT_NE(line.find("..."), std::string::npos);
        // 28 is the length of this ending, where the dash is a single byte in Windows-1252.
        EXPECT_EQ(line.substr(line.size() - 28), ".BMP \x97 1024 x 768, Grayscale");
    }
    EXPECT_NE(first.find("\\chosen.BMP"), std::string::npos) << "the file names stay whole";
    EXPECT_NE(second.find("\\shot0001.BMP"), std::string::npos);
    EXPECT_STREQ(ActionNoticeFile(), file.c_str()) << "the click opens the real file";
}

// Whether every byte of text belongs to a whole UTF-8 character.
bool WellFormedUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, for example 3 for 0xE6. Stray continuation bytes, 0xC0,
        // 0xC1 and values above 0xF4 give 0 and fail, as does a character that runs past the end.
        size_t need = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (need == 0 || i + need > text.size())
            return false;
        // Each further byte must have the top bits 10; a cut inside a character breaks this or the
        // length check.
        for (size_t k = 1; k < need; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += need;
    }
    return true;
}

// Folders in other scripts (UTF-8, with the dash of that code page): however the middle is cut,
// every character in the balloon is whole.
TEST_F(NoticeTest, LongNamesInAnyScriptAreCutBetweenCharacters)
{
    StoreTestCapture(640, 480, Mode8Bit);
    std::strcpy(NoticeDash, "\xE2\x80\x94");
    // Characters of three, two and four bytes, then a two-byte one followed by a plain letter. The
    // last literal is split because the a would otherwise be read as part of the hex escape.
    const std::string pieces[] = {"\xE6\x88\xAA", "\xD0\xAF", "\xF0\x9F\x93\xB7", "\xCE\xB5" "a"};
    for (const std::string& piece : pieces) {
        for (size_t extra = 0; extra < 4; ++extra) {   // every offset of the cut inside a character
            std::string folder = "C:\\" + std::string(extra, 'x');
            // Ends at 200 bytes or slightly above: three-byte pieces after "C:\" stop at 3 + 66 *
            // 3 = 201.
            while (folder.size() < 200)
                folder += piece;
            const std::string file = folder + "\\" + piece + "0001.BMP";
            SCOPED_TRACE(file);
            ClearActionNotice();
            std::strcpy(SaveAsName, file.c_str());
            std::strcpy(SequentialSavedName, file.c_str());
            NoteActionOutcome(NoticeEvent::SavedAs);
            NoteActionOutcome(NoticeEvent::SavedSequential);
            const std::string text = Notice();
            // Less than the limit rather than equal to the largest size as in the test above,
            // because a cut between characters may leave a few bytes unused.
            EXPECT_LT(text.size(), size_t(NoticeTextSize));
            EXPECT_TRUE(WellFormedUtf8(text));
            EXPECT_NE(text.find("..."), std::string::npos);
            EXPECT_NE(text.find("\\" + piece + "0001.BMP \xE2\x80\x94 640 x 480, 8 Bit"), std::string::npos)
                << "the file name and the size stay whole";
        }
    }
}

// The length includes the three dots. In 20 characters 17 remain: 5 from the start, "C:\fo", and
// 12 from the end, "shot0001.BMP". In 5 characters 2 remain, both from the end. A path of exactly
// the length, 26 here, is not cut.
TEST(ElidePathMiddle, KeepsTheStartAndMoreOfTheEnd)
{
    struct {
        const char* path;
        size_t length;
        const char* expected;
    } const cases[] = {
        {"C:\\short.BMP", 40, "C:\\short.BMP"},
        {"C:\\folder\\sub\\shot0001.BMP", 26, "C:\\folder\\sub\\shot0001.BMP"},
        {"C:\\folder\\sub\\shot0001.BMP", 20, "C:\\fo...shot0001.BMP"},
        {"C:\\folder\\sub\\shot0001.BMP", 5, "...MP"},
        {"C:\\folder", 4, "C:\\folder"},   // too short to elide: left as it is
    };
    for (const auto& c : cases) {
        char out[64];
        ElidePathMiddle(c.path, c.length, out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.path << " in " << c.length;
    }
}

}  // namespace
