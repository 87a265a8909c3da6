// The print action over a stand-in printer: order of the calls, results, messages, cancelling, margins written back.
#include "tests/host/actions_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "actions/print_layer.h"
#include "actions/printers.h"
#include "core/capture_buffer.h"
#include "core/color_mode.h"
#include "core/report_host.h"

namespace {

// What the stand-in does at each step, and what it saw.
struct FakePrinter {
    bool openFails = false, noStretch = false;
    int startDoc = 1, startPage = 1, draw = 1, endPage = 1, endDoc = 1;
    const char* cancelAt = nullptr;  // the call during which the user presses "Cancel"
    bool cancelled = false;          // the layer's cancel state: set then, cleared as the status opens
    bool printAgainWhileDrawing = false;
    // In the order the layout reads them: 600 dpi on both axes, a 100-pixel border left and top, a
    // sheet of 4960 x 7016 pixels. The defaults above let each step succeed, so a test changes
    // just the step it is about.
    PrinterDeviceValues device = {600, 600, 100, 100, 4960, 7016};

    // Device, Screen and Cancelled add nothing here, so the expected lists do not depend on how
    // often the job asks for those values.
    std::vector<std::string> calls;
    std::string openedName, documentName;
    PrintLayout drawn = {}, clipped = {};
    const uint8_t* drawnInfo = nullptr;
    const uint8_t* drawnPixels = nullptr;
    // 99 stays in nestedResult unless the nested call really ran, so a check for -1 cannot pass by
    // default.
    int32_t drawnW = 0, drawnH = 0, nestedResult = 99;
    bool activeWhileDrawing = false;
};

FakePrinter Fake;
// Only the addresses of these two count: they serve as non-null handles that Release can
// recognise.
int ContextToken, RegionToken;

void Note(const char* call)
{
    Fake.calls.push_back(call);
    if (Fake.cancelAt != nullptr && std::strcmp(Fake.cancelAt, call) == 0)
        Fake.cancelled = true;
}

PrinterContext Open(const char* name)
{
    Note("open");
    Fake.openedName = name;
    return Fake.openFails ? nullptr : &ContextToken;
}
bool Stretch(PrinterContext) { Note("caps"); return !Fake.noStretch; }
void Device(PrinterContext, PrinterDeviceValues* values) { *values = Fake.device; }
void Screen(int32_t* w, int32_t* h) { *w = 1024; *h = 768; }
PrintClipRegion Clip(PrinterContext, const PrintLayout& layout)
{
    Note("clip");
    Fake.clipped = layout;
    return &RegionToken;
}
void Begin(PrinterContext)
{
    // Cleared before the note, so a cancel arranged for "status" itself would survive; one set by
    // an earlier call, or left from the job before, is wiped here.
    Fake.cancelled = false;
    Note("status");
}
int StartDoc(PrinterContext, const char* name)
{
    Note("startDoc");
    Fake.documentName = name;
    return Fake.startDoc;
}
int StartPage(PrinterContext) { Note("startPage"); return Fake.startPage; }
// Keeps the two pointers as they come, without copying the data, so a test can check that the job
// handed over the capture buffer's own memory. The job state is sampled here because this call
// lies in the middle of a job.
int Draw(PrinterContext, const PrintLayout& layout, const uint8_t* info, const uint8_t* pixels, int32_t w, int32_t h)
{
    Note("draw");
    Fake.drawn = layout;
    Fake.drawnInfo = info;
    Fake.drawnPixels = pixels;
    Fake.drawnW = w;
    Fake.drawnH = h;
    Fake.activeWhileDrawing = PrintJobActive;
    if (Fake.printAgainWhileDrawing)
        Fake.nestedResult = PrintCapture();
    return Fake.draw;
}
int EndPage(PrinterContext) { Note("endPage"); return Fake.endPage; }
int EndDoc(PrinterContext) { Note("endDoc"); return Fake.endDoc; }
int AbortDoc(PrinterContext) { Note("abortDoc"); return 1; }
void EndStatus() { Note("closeStatus"); }
bool Cancelled() { return Fake.cancelled; }
// The log tells whether a clip region came back: a job that stops before Clip gives plain
// "release", a later one "release+region". A wrong context fails the test that is running.
void Release(PrinterContext printer, PrintClipRegion region)
{
    EXPECT_EQ(printer, &ContextToken);
    Note(region == &RegionToken ? "release+region" : "release");
}

// Filled by position, so the order must be that of the record's fields. StartPage, EndPage, EndDoc
// and AbortDoc share one signature, and the compiler would accept them swapped.
const PrintLayerRecord FakeLayer = {Open, Stretch, Device, Screen, Clip, Begin, StartDoc, StartPage,
                                    Draw, EndPage, EndDoc, AbortDoc, EndStatus, Cancelled, Release};

class PrintJob : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        savedLayer = PrintLayer;
        PrintLayer = FakeLayer;
        // Fake is a global shared by the tests; without this, calls and failures of the previous
        // test would carry over.
        Fake = FakePrinter();
        std::memset(names, 0, sizeof names);
        std::strcpy(names[0], "Office");
        std::strcpy(names[1], "PDF");
        PrinterNames = names;
        PrinterCount = 2;
        // The second entry, so that opening "PDF" shows the index was used and not simply the
        // first name.
        PrinterIndex = 1;
        Settings.PrtMrgTop = Settings.PrtMrgLft = Settings.PrtMrgBtm = Settings.PrtMrgRgt = 1.0f;
        Settings.OptMon = 4;
        Settings.PrtSize = 0;
        Settings.PrtPos = 4;
        Settings.PrtNoClip = 0;
    }
    void TearDown() override
    {
        PrintLayer = savedLayer;
        // The table is a member of the fixture, so the global pointer must let go of it before the
        // fixture is destroyed.
        PrinterNames = nullptr;
        PrinterCount = 0;
        PrinterIndex = -1;
        ActionTest::TearDown();
    }

    PrintLayerRecord savedLayer;
    char names[2][PrinterNameSize];
};

typedef std::vector<std::string> Texts;

TEST_F(PrintJob, WithoutCaptureOrPrinterNothingIsOpened)
{
    // A printer is chosen at this point, so the 1 comes from the missing capture alone, and it
    // comes without a warning.
    EXPECT_EQ(PrintCapture(), 1);
    EXPECT_TRUE(Warnings().empty());

    StoreTestCapture(8, 6, Mode24Bit);
    const char* const noPrinter = "No printer specified!\nPlease check the print options.";
    PrinterIndex = -1;
    EXPECT_EQ(PrintCapture(), -1);
    std::strcpy(names[1], "");  // chosen, but empty
    PrinterIndex = 1;
    EXPECT_EQ(PrintCapture(), -1);
    PrinterNames = nullptr;     // discovery has not got that far
    EXPECT_EQ(PrintCapture(), -1);
    // Warnings add up over the three calls, one for each way of having no printer.
    EXPECT_EQ(Warnings(), (Texts{noPrinter, noPrinter, noPrinter}));
    EXPECT_TRUE(Fake.calls.empty());
}

TEST_F(PrintJob, PrintsOnePageInOrder)
{
    StoreTestCapture(512, 384, Mode8Bit);
    EXPECT_EQ(PrintCapture(), 0);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Fake.calls, (Texts{"open", "caps", "clip", "status", "startDoc", "startPage", "draw", "endPage",
                                 "endDoc", "closeStatus", "release+region"}));
    EXPECT_EQ(Fake.openedName, "PDF");
    EXPECT_EQ(Fake.documentName, "Pictrove");
    // The whole converted image, centred at screen size, inside the clip of the box.
    EXPECT_EQ(Fake.drawnInfo, CaptureBuffer.ConvertedInfo);
    EXPECT_EQ(Fake.drawnPixels, CaptureBuffer.ConvertedPixels);
    EXPECT_EQ(Fake.drawnW, 512);
    EXPECT_EQ(Fake.drawnH, 384);
    // The one-centimetre margin is 236.22 pixels, less the 100-pixel border 136.22. Half the
    // screen on a 32 cm wide monitor is 16 cm, or 3779.53 pixels, in a box 4487.56 wide: 136.22 +
    // (4487.56 - 3779.53) / 2 = 490.23, cut to 490.
    EXPECT_EQ(Fake.drawn.drawX, 490);
    EXPECT_EQ(Fake.drawn.drawY, 1990);
    EXPECT_EQ(Fake.drawn.drawW, 3779);
    EXPECT_EQ(Fake.drawn.drawH, 2834);
    EXPECT_EQ(Fake.clipped.clipLeft, 136);
    EXPECT_EQ(Fake.clipped.clipBottom, 6679);
    EXPECT_TRUE(Fake.activeWhileDrawing);
    EXPECT_FALSE(PrintJobActive);
}

struct FailureCase {
    const char* what;
    void (*arrange)(FakePrinter*);
    int result;
    Texts warnings;
    Texts calls;
};

// Must stay above Failures, whose initialisers read it: globals of one source file are built in
// the order they are written.
const Texts Started = {"open", "caps", "clip", "status", "startDoc"};

// Takes head by value, so the shared Started list is left unchanged.
Texts With(Texts head, const Texts& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The lists keep one pattern: abortDoc comes only where the document was started and endDoc was
// not reached, closeStatus wherever the status was opened, and a release wherever a context was
// obtained. A cancel outranks a failed call: with startDoc at 0 there is still no warning.
const FailureCase Failures[] = {
    {"no printer context", [](FakePrinter* f) { f->openFails = true; }, -1,
     {"Could not initialize printer!"}, {"open"}},
    {"no bitmap stretching", [](FakePrinter* f) { f->noStretch = true; }, -1,
     {"The selected printer can not print bitmaps!"}, {"open", "caps", "release"}},
    {"document refused", [](FakePrinter* f) { f->startDoc = 0; }, -1,
     {"Could not initialize printer!"}, With(Started, {"closeStatus", "release+region"})},
    {"document refused with an error code", [](FakePrinter* f) { f->startDoc = -1; }, -1,
     {"Could not initialize printer!"}, With(Started, {"closeStatus", "release+region"})},
    {"page refused: the open document is dropped", [](FakePrinter* f) { f->startPage = 0; }, -1,
     {"Could not initialize printer!"}, With(Started, {"startPage", "abortDoc", "closeStatus", "release+region"})},
    // The page goes out without its picture: done, but no printed page to tell of.
    {"bitmap refused: the page still ends", [](FakePrinter* f) { f->draw = 0; }, ActionDoneUnnoticed,
     {"The printer driver doesn't support the selected bitmap format!"},
     With(Started, {"startPage", "draw", "endPage", "endDoc", "closeStatus", "release+region"})},
    {"queue refuses the finished document", [](FakePrinter* f) { f->endDoc = 0; }, -2,
     {"Could not complete the print job!"},
     With(Started, {"startPage", "draw", "endPage", "endDoc", "closeStatus", "release+region"})},
    {"page cannot be ended", [](FakePrinter* f) { f->endPage = -1; }, -2,
     {"Could not complete the print job!"},
     With(Started, {"startPage", "draw", "endPage", "abortDoc", "closeStatus", "release+region"})},
    // The user's cancel is no failure, and nothing went to the printer.
    {"cancelled while the document starts", [](FakePrinter* f) { f->cancelAt = "startDoc"; f->startDoc = 0; },
     ActionDoneUnnoticed,
     {}, With(Started, {"closeStatus", "release+region"})},
    {"cancelled while drawing: neither page nor document ends", [](FakePrinter* f) { f->cancelAt = "draw"; },
     ActionDoneUnnoticed,
     {}, With(Started, {"startPage", "draw", "abortDoc", "closeStatus", "release+region"})},
    {"cancelled while the page ends", [](FakePrinter* f) { f->cancelAt = "endPage"; f->endPage = 0; },
     ActionDoneUnnoticed,
     {}, With(Started, {"startPage", "draw", "endPage", "abortDoc", "closeStatus", "release+region"})},
};

TEST_F(PrintJob, FailuresAndCancelling)
{
    StoreTestCapture(16, 9, Mode1Bit);
    for (const FailureCase& c : Failures) {
        // Each row starts from a working printer and an empty log; the one stored capture serves
        // all rows.
        Fake = FakePrinter();
        c.arrange(&Fake);
        ClearRecordedWarnings();
        EXPECT_EQ(PrintCapture(), c.result) << c.what;
        EXPECT_EQ(Warnings(), c.warnings) << c.what;
        EXPECT_EQ(Fake.calls, c.calls) << c.what;
        EXPECT_FALSE(PrintJobActive) << c.what;
    }
}

TEST_F(PrintJob, CancelFlagIsClearedForTheNextJob)
{
    StoreTestCapture(16, 9, Mode24Bit);
    Fake.cancelAt = "draw";
    EXPECT_EQ(PrintCapture(), ActionDoneUnnoticed);
    // Only stops a further press. The cancelled flag is still set from the first job, and opening
    // the status is what clears it.
    Fake.cancelAt = nullptr;
    Fake.calls.clear();
    EXPECT_EQ(PrintCapture(), 0);
    EXPECT_EQ(Fake.calls.back(), "release+region");
    // A cancelled job ends with "release+region" too, so endDoc is what shows that this document
    // was finished.
    EXPECT_NE(std::find(Fake.calls.begin(), Fake.calls.end(), "endDoc"), Fake.calls.end());
}

TEST_F(PrintJob, AskedAgainDuringAJobPrintsNothingMore)
{
    StoreTestCapture(16, 9, Mode24Bit);
    Fake.printAgainWhileDrawing = true;
    EXPECT_EQ(PrintCapture(), 0);
    // The inner request is turned away with -1 and no warning, while the outer job carries on to
    // its normal 0.
    EXPECT_EQ(Fake.nestedResult, -1);
    EXPECT_EQ(std::count(Fake.calls.begin(), Fake.calls.end(), std::string("open")), 1);
    EXPECT_TRUE(Warnings().empty());
}

// Margins that leave not one pixel would print a blank page: the user is told, no job starts.
TEST_F(PrintJob, MarginsThatLeaveNoRoomPrintNothing)
{
    // At 600 dpi, 10.5 cm is 2480.31 pixels, so two such margins take 4960.63 of the 4960 there
    // are. At 10.49 cm they take 4955.91 and leave about four. A top margin of 30 cm is 7086.61
    // pixels on a sheet 7016 high.
    struct Case {
        const char* what;
        float left, right, top;
        int32_t sheetWidth;
        bool prints;
    } cases[] = {
        {"left and right meet", 10.5f, 10.5f, 1.0f, 4960, false},
        {"top beyond the sheet", 1.0f, 1.0f, 30.0f, 4960, false},
        {"a sheet without width", 1.0f, 1.0f, 1.0f, 0, false},
        {"a few pixels left", 10.49f, 10.49f, 1.0f, 4960, true},
    };
    StoreTestCapture(16, 9, Mode24Bit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fake = FakePrinter();
        Fake.device.physW = c.sheetWidth;
        Settings.PrtMrgLft = c.left;
        Settings.PrtMrgRgt = c.right;
        Settings.PrtMrgTop = c.top;
        ClearRecordedWarnings();
        if (c.prints) {
            EXPECT_EQ(PrintCapture(), 0);
            EXPECT_TRUE(Warnings().empty());
            EXPECT_EQ(Fake.calls.back(), "release+region");
        } else {
            EXPECT_EQ(PrintCapture(), -1);
            EXPECT_EQ(Warnings(), Texts{"The page margins leave no room on the page!\nPlease check the print options."});
            // The room is checked after the capabilities and before the clip, so there is no
            // region to release and no status to close.
            EXPECT_EQ(Fake.calls, (Texts{"open", "caps", "release"}));
        }
    }
}

TEST_F(PrintJob, RaisedMarginsStayRaised)
{
    StoreTestCapture(16, 9, Mode24Bit);
    // At 300 dpi this is 23.6 pixels, well under the 150-pixel top border set below, so it is
    // raised to 150 * 2.54 / 300 = 1.27 cm.
    Settings.PrtMrgTop = 0.2f;
    Fake.device = {300, 300, 75, 150, 2479, 3508};
    EXPECT_EQ(PrintCapture(), 0);
    EXPECT_EQ(Settings.PrtMrgTop, static_cast<float>(150 * 2.54 / 300));
    EXPECT_EQ(Settings.PrtMrgLft, 1.0f);  // 118 pixels clear the 75-pixel border
    // The clip is counted from the border, so a margin raised to exactly the border starts at 0.
    EXPECT_EQ(Fake.clipped.clipTop, 0);
}

}  // namespace
