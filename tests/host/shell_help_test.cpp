// Host tests of the help's arithmetic: scaled text sizes, where the manual is looked for, where a pop-up goes,
// a control's text in the resources' table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_scale.h"
#include "shell/help_texts.h"
#include "shell/help_tip_layout.h"
#include "shell/manual_location.h"

namespace {

// Sizes are scaled by logPixels / 96 and rounded to the nearest pixel, halves away from zero: 15
// at 144 is 22.5 and gives 23, -15 gives -23. The negative case catches rounding that just adds
// one half and cuts off. A zero or negative logPixels leaves the size as it is.
TEST(ScaleForScreen, RoundsLikeMulDiv)
{
    struct {
        int pixels, logPixels, expected;
    } const cases[] = {
        {15, 96, 15},   {16, 96, 16},   {15, 120, 19},  // 18.75
        {16, 120, 20},  {15, 144, 23},  // 22.5 rounds up
        {16, 144, 24},  {15, 192, 30},  {15, 72, 11},   // 11.25
        {-15, 144, -23}, {15, 0, 15},   {15, -1, 15},   {0, 144, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ScaleForScreen(c.pixels, c.logPixels)) << c.pixels << " at " << c.logPixels;
}

std::vector<std::string> Candidates(const char* appPath, const char* modulePath)
{
    // Only the first count entries of path are candidates, so the copy stops there; comparing
    // whole vectors then checks number and order together.
    ManualCandidates found = FindManualCandidates(appPath, modulePath);
    return std::vector<std::string>(found.path, found.path + found.count);
}

TEST(FindManualCandidates, AppPathFirstThenTheProgramsOwnFolder)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(List({"C:\\Tools\\Manual\\index.html", "D:\\Run\\Manual\\index.html"}),
              Candidates("C:\\Tools", "D:\\Run\\Pictrove.exe"));
    EXPECT_EQ(List({"C:\\Tools\\Manual\\index.html"}), Candidates("C:\\Tools\\", "c:\\TOOLS\\Pictrove.exe"))
        << "the same folder once, also with a trailing backslash and another case";
    EXPECT_EQ(List({"C:\\Manual\\index.html"}), Candidates("C:\\", "C:\\Pictrove.exe")) << "a drive's root";
    EXPECT_EQ(List({"D:\\Run\\Manual\\index.html"}), Candidates("", "D:\\Run\\Pictrove.exe")) << "no AppPath";
    EXPECT_EQ(List({"C:\\Tools\\Manual\\index.html"}), Candidates("C:\\Tools", "")) << "no module path";
    EXPECT_EQ(List(), Candidates("", "Pictrove.exe"));
    EXPECT_EQ(List(), Candidates(nullptr, nullptr));
}

TEST(FindManualCandidates, LeavesOutWhatDoesNotFit)
{
    std::string longest(ManualPathSize - 1 - 18, 'a');  // 18 characters of "\Manual\index.html"
    std::string tooLong(longest + "b");
    EXPECT_EQ(std::vector<std::string>({longest + "\\Manual\\index.html"}), Candidates(longest.c_str(), ""));
    EXPECT_EQ(std::vector<std::string>({"D:\\Manual\\index.html"}),
              Candidates(tooLong.c_str(), "D:\\Pictrove.exe"));
}

TEST(ManualOpenFailure, NamesAMissingBrowserAndLeavesSystemErrorsToTheSystem)
{
    EXPECT_STREQ("No program is set up to open web pages (.html files).", ManualOpenFailure(31));
    EXPECT_STREQ(ManualOpenFailure(31), ManualOpenFailure(27));
    // Null means there is no text for this code, so a caller has to check before showing the
    // result.
    for (unsigned systemCode : {0u, 2u, 3u, 5u, 8u, 11u})
        EXPECT_EQ(nullptr, ManualOpenFailure(systemCode)) << systemCode;
}

// A table as the resource compiler lays it out: each id in two bytes, low byte first, then the text
// and its zero byte.
std::string Record(uint32_t id, const std::string& text)
{
    return std::string(1, char(id & 0xFF)) + char(id >> 8) + text + '\0';
}

// The text found for `id`, or "(none)"; the buffer is checked for writes past `capacity` and for an
// empty text whenever nothing is found.
std::string Lookup(const std::string& table, uint32_t id, size_t capacity = 1024)
{
    std::vector<char> text(capacity + 1, 'x');
    bool found = FindHelpText(reinterpret_cast<const uint8_t*>(table.data()), table.size(), id, text.data(), capacity);
    EXPECT_EQ('x', text[capacity]) << "nothing written past the capacity, id " << id;
    if (!found && capacity > 0) {
        EXPECT_EQ('\0', text[0]) << "not found leaves the text empty, id " << id;
    }
    return found ? std::string(text.data()) : "(none)";
}

TEST(FindHelpText, FindsEachRecordByItsWholeId)
{
    // 1001 is 0x03E9 and 233 is 0xE9, 1 and 256 share a byte too: both bytes must match.
    const std::string table = Record(1, "OK's text.") + Record(1001, "The tabs.") + Record(2, "") +
                              Record(256, "Two hundred and fifty-six.") + Record(1083, "The last one.");
    EXPECT_EQ("OK's text.", Lookup(table, 1));
    EXPECT_EQ("The tabs.", Lookup(table, 1001));
    EXPECT_EQ("", Lookup(table, 2)) << "an empty text is still a record";
    EXPECT_EQ("Two hundred and fifty-six.", Lookup(table, 256));
    EXPECT_EQ("The last one.", Lookup(table, 1083));
    for (uint32_t missing : {0u, 233u, 3u, 1002u, 1083u + 65536u})
        EXPECT_EQ("(none)", Lookup(table, missing)) << missing;
    EXPECT_EQ("(none)", Lookup("", 1)) << "an empty table";
}

TEST(FindHelpText, StopsAtATableThatEndsInsideARecord)
{
    const std::string whole = Record(1004, "Hides the window.") + Record(1005, "The preview.");
    const std::string cut = whole.substr(0, whole.size() - 1);   // the last text's zero byte missing
    EXPECT_EQ("Hides the window.", Lookup(cut, 1004));
    EXPECT_EQ("(none)", Lookup(cut, 1005)) << "a text without its end is not read past the table";
    EXPECT_EQ("The preview.", Lookup(whole + char(0x0A), 1005)) << "a lone byte after the last record";
    EXPECT_EQ("(none)", Lookup(whole + char(0x0A), 1006));
    EXPECT_EQ("(none)", Lookup(cut.substr(0, 1), 1004)) << "half an id";
}

TEST(FindHelpText, CutsATextToTheCapacity)
{
    const std::string table = Record(1007, "Saves the capture.");
    EXPECT_EQ("Save", Lookup(table, 1007, 5));
    EXPECT_EQ("", Lookup(table, 1007, 1));
    EXPECT_EQ("Saves the capture.", Lookup(table, 1007, 19)) << "exactly room for the text and its zero";
    char untouched = 'x';
    EXPECT_FALSE(FindHelpText(reinterpret_cast<const uint8_t*>(table.data()), table.size(), 1007, &untouched, 0));
    EXPECT_EQ('x', untouched) << "no room at all: nothing written";
}

TEST(PlaceHelpTip, BelowAboveAndInsideTheWorkArea)
{
    const TipRect work = {0, 0, 1024, 738};
    struct {
        const char* what;
        TipRect anchor;
        int width, height;
        // Expected top-left corner for a gap of 4: below the control y is 120 + 4 = 124, above it
        // 690 - 4 - 40 = 646. Touching the bottom edge still fits, as 694 + 4 + 40 = 738. For a
        // tip larger than the area, the left and top edges win.
        int x, y;
    } const cases[] = {
        {"below the control", {100, 100, 180, 120}, 200, 40, 100, 124},
        {"above when the bottom is near", {100, 690, 180, 710}, 200, 40, 100, 646},
        {"pulled left at the right edge", {950, 100, 1000, 120}, 200, 40, 824, 124},
        {"pulled right at the left edge", {-30, 100, 20, 120}, 200, 40, 0, 124},
        {"no room either way: as low as it fits", {100, 10, 180, 720}, 200, 100, 100, 638},
        {"exactly fits below", {100, 100, 180, 694}, 200, 40, 100, 698},
        {"larger than the area: top-left in view", {100, 100, 180, 120}, 2000, 1000, 0, 0},
    };
    for (const auto& c : cases) {
        TipPoint at = PlaceHelpTip(c.anchor, c.width, c.height, 4, work);
        EXPECT_EQ(c.x, at.x) << c.what;
        EXPECT_EQ(c.y, at.y) << c.what;
    }
}

}  // namespace
