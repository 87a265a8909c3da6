// Names of the numbered series: path splitting, the numbers in use, past 9999, over-long names.
#include "actions/sequential_name.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A fake file system: folder -> every entry in it. The lister hands over all of them, more
// than a wildcard search would, so the filtering of the series is what the tests see.
std::map<std::string, std::vector<std::string>> Folders;
std::vector<std::string> Listed;  // "folder|base" of every listing asked for

void FakeLister(const char* folder, const char* base, DirectoryVisitor visit, void* context)
{
    Listed.push_back(std::string(folder) + "|" + base);
    auto found = Folders.find(folder);
    if (found == Folders.end())
        return;
    for (const std::string& name : found->second)
        visit(name.c_str(), context);
}

struct Composed {
    SequentialNameResult result;
    std::string name;
};

Composed Compose(const char* tmpPath, const char* appPath = "C:\\Apps\\Pictrove", const char* extension = ".BMP")
{
    char out[SequentialNameSize];
    std::memset(out, 'x', sizeof out);
    SequentialNameResult result = ComposeSequentialName(tmpPath, appPath, extension, FakeLister, out);
    return {result, out};
}

class SequentialName : public testing::Test {
protected:
    void SetUp() override
    {
        Folders.clear();
        Listed.clear();
    }
};

TEST_F(SequentialName, SplitsAtLastBackslashThenCutsTheBaseAtItsLastDot)
{
    struct {
        const char* tmpPath;
        bool ok;
        const char* folder;
        const char* base;
    } const cases[] = {
        {"D:\\Shots\\shot.bmp", true, "D:\\Shots", "shot"},
        {"D:\\Shots\\shot", true, "D:\\Shots", "shot"},
        // A dot in a folder name starts no extension.
        {"D:\\my.dir\\shot", true, "D:\\my.dir", "shot"},
        {"C:\\shots\\v1.2\\shot", true, "C:\\shots\\v1.2", "shot"},
        {"C:\\shots\\v1.2\\shot.bmp", true, "C:\\shots\\v1.2", "shot"},
        {"\\\\nohost.lan\\shots\\shot", true, "\\\\nohost.lan\\shots", "shot"},
        {"v1.2\\shot", true, "v1.2", "shot"},
        {"D:\\Shots\\shot.v2.bmp", true, "D:\\Shots", "shot.v2"},
        {"shot.bmp", true, "C:\\Apps\\Pictrove", "shot"},   // no folder: the program's folder
        {"\\shot", true, "", "shot"},
        {"D:\\Shots\\", false, "D:\\Shots", ""},
        {"D:\\Shots\\.bmp", false, "D:\\Shots", ""},
        {".bmp", false, "C:\\Apps\\Pictrove", ""},
        {"", false, "C:\\Apps\\Pictrove", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpPath);
        char folder[SequentialNameSize];
        char base[SequentialNameSize];
        EXPECT_EQ(SplitSequentialPath(c.tmpPath, "C:\\Apps\\Pictrove", folder, base, sizeof folder), c.ok);
        EXPECT_STREQ(folder, c.folder);
        EXPECT_STREQ(base, c.base);
    }
}

TEST_F(SequentialName, EntryNumbers)
{
    struct {
        const char* entry;
        long long number;
    } const cases[] = {
        {"shot0001.BMP", 1},
        {"SHOT0007.bmp", 7},          // letters compared without regard to case
        {"shot.BMP", 0},
        {"shot5.BMP", 5},
        {"shotABCD.BMP", 0},          // no digits: 0, so it does not disturb the series
        {"shot12ab.BMP", 12},         // reading stops at the first non-digit
        {"shot 42.BMP", 42},          // leading blank allowed
        {"shot-3.BMP", -3},
        {"shot+9.BMP", 9},
        {"shot10000.BMP", 10000},     // past 9999: five digits
        {"shot123456789.BMP", 123456789},
        {"shot00012.BMP", 12},
        {"shot1234a.BMP", -1},        // longer than four and not all digits: not the series
        {"shot 12345.BMP", -1},
        {"shot99999999999999999999999.BMP", SequentialNumberLimit},
        {"shot0001.BMP.txt", -1},
        // PNG files are of the same series.
        {"shot0001.png", 1},
        {"SHOT0012.PNG", 12},
        {"shot10001.Png", 10001},
        {"shot0001.png.BMP", -1},
        {"shot0001.gif", -1},
        {"shot0001.pn", -1},
        {"shot.png", 0},
        {"other0001.BMP", -1},
        {"sho.BMP", -1},
        {"shot0001BMP", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(SequentialEntryNumber(c.entry, "shot"), c.number);
    }
}

TEST_F(SequentialName, NextAfterHighestInUse)
{
    struct {
        std::vector<std::string> entries;
        const char* name;
    } const cases[] = {
        {{}, "D:\\Shots\\shot0001.BMP"},
        {{"shot0001.BMP", "shot0007.BMP"}, "D:\\Shots\\shot0008.BMP"},
        {{"shotABCD.BMP", "shot0002.BMP"}, "D:\\Shots\\shot0003.BMP"},
        {{"shotABCD.BMP"}, "D:\\Shots\\shot0001.BMP"},
        {{"shot0041.bmp", "Shot0040.BMP", "notes.txt", "other0099.BMP"}, "D:\\Shots\\shot0042.BMP"},
        {{"shot-5.BMP"}, "D:\\Shots\\shot0001.BMP"},
        // At 9999 the next name has five digits, and the search still finds it next time.
        {{"shot9998.BMP", "shot9999.BMP"}, "D:\\Shots\\shot10000.BMP"},
        {{"shot9999.BMP", "shot10000.BMP"}, "D:\\Shots\\shot10001.BMP"},
        {{"shot0003.BMP", "shot123456.BMP"}, "D:\\Shots\\shot123457.BMP"},
        // Names that are no part of the series do not push the number up.
        {{"shot0003.BMP", "shot12345x.BMP", "shot 99999.BMP"}, "D:\\Shots\\shot0004.BMP"},
    };
    for (const auto& c : cases) {
        Folders.clear();
        Folders["D:\\Shots"] = c.entries;
        SCOPED_TRACE(c.name);
        Composed composed = Compose("D:\\Shots\\shot.bmp");
        EXPECT_EQ(composed.result, SequentialNameOk);
        EXPECT_EQ(composed.name, c.name);
    }
    EXPECT_EQ(Listed.back(), "D:\\Shots|shot");
}

TEST_F(SequentialName, ThePngSeriesEndsInPngAndCountsTheBitmapsToo)
{
    EXPECT_STREQ(SequentialExtension(SaveFormatPng), ".png");
    EXPECT_STREQ(SequentialExtension(SaveFormatBitmap), ".BMP");
    EXPECT_STREQ(SequentialExtension(7), ".BMP");

    Folders["D:\\Shots"] = {"shot0007.BMP", "shot0003.png"};
    EXPECT_EQ(Compose("D:\\Shots\\shot", "", ".png").name, "D:\\Shots\\shot0008.png");
    Folders["D:\\Shots"] = {"shot0007.BMP", "shot0011.png"};
    EXPECT_EQ(Compose("D:\\Shots\\shot", "", ".BMP").name, "D:\\Shots\\shot0012.BMP");

    // Writing on and switching between the types never repeats a number.
    std::vector<std::string>& entries = Folders["D:\\Shots"];
    entries = {"shot9998.BMP"};
    for (int i = 0; i < 6; ++i) {
        Composed composed = Compose("D:\\Shots\\shot", "", i % 2 ? ".BMP" : ".png");
        ASSERT_EQ(composed.result, SequentialNameOk);
        entries.push_back(composed.name.substr(std::string("D:\\Shots\\").size()));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"shot9998.BMP", "shot9999.png", "shot10000.BMP", "shot10001.png",
                                                 "shot10002.BMP", "shot10003.png", "shot10004.BMP"}));
}

TEST_F(SequentialName, TheDefaultSeriesIsInAFolderOfItsOwnUnderPictures)
{
    struct {
        const char* pictures;
        size_t size;
        bool ok;
        const char* path;
    } const cases[] = {
        {"C:\\Users\\ann\\Pictures", 260, true, "C:\\Users\\ann\\Pictures\\Pictrove\\shot"},
        {"C:\\Users\\ann\\Pictures\\", 260, true, "C:\\Users\\ann\\Pictures\\Pictrove\\shot"},
        {"P:\\", 260, true, "P:\\Pictrove\\shot"},
        {"", 260, false, ""},
        {"C:\\Pics", 17, false, ""},   // "C:\\Pics\\Pictrove\\shot" needs 22 bytes
        {"C:\\Pics", 22, true, "C:\\Pics\\Pictrove\\shot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        char out[300];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(DefaultSequentialPath(c.pictures, out, c.size), c.ok);
        EXPECT_STREQ(out, c.path);
    }
    // The series of that path: folder Pictrove, base shot.
    Compose("C:\\Users\\ann\\Pictures\\Pictrove\\shot");
    EXPECT_EQ(Listed.back(), "C:\\Users\\ann\\Pictures\\Pictrove|shot");
}

// Folders and base names in other scripts (this file's literals are UTF-8, as the program's code
// page gives names): the split, the numbers read and the next name are those of the series.
TEST_F(SequentialName, NamesInAnyScript)
{
    struct {
        const char* tmpPath;
        std::vector<std::string> entries;
        const char* folder;
        const char* name;
    } const cases[] = {
        {"C:\\Снимки\\снимок.bmp", {"снимок0004.BMP", "сним0009.BMP"}, "C:\\Снимки", "C:\\Снимки\\снимок0005.BMP"},
        {"D:\\截图\\εικόνα", {"εικόνα0012.BMP", "εικόνα0013.png"}, "D:\\截图", "D:\\截图\\εικόνα0014.BMP"},
        {"E:\\📷\\📷.x", {"📷x0002.BMP"}, "E:\\📷", "E:\\📷\\📷0001.BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders.clear();
        Folders[c.folder] = c.entries;
        Composed composed = Compose(c.tmpPath);
        EXPECT_EQ(composed.result, SequentialNameOk);
        EXPECT_EQ(composed.name, c.name);
    }
}

TEST_F(SequentialName, NumberingPast9999NeverRepeatsAName)
{
    // Write the series from 9990 on and check every new name is fresh and still found.
    std::vector<std::string>& entries = Folders["D:\\Shots"];
    entries.push_back("shot9990.BMP");
    for (int i = 0; i < 30; ++i) {
        Composed composed = Compose("D:\\Shots\\shot.bmp");
        ASSERT_EQ(composed.result, SequentialNameOk);
        std::string file = composed.name.substr(std::string("D:\\Shots\\").size());
        for (const std::string& existing : entries)
            ASSERT_NE(existing, file);
        entries.push_back(file);
    }
    EXPECT_EQ(entries.back(), "shot10020.BMP");
}

TEST_F(SequentialName, DottedFoldersKeepTheirFullName)
{
    Folders["C:\\shots\\v1.2"] = {"shot0004.BMP"};
    EXPECT_EQ(Compose("C:\\shots\\v1.2\\shot").name, "C:\\shots\\v1.2\\shot0005.BMP");
    EXPECT_EQ(Compose("\\\\nohost.lan\\shots\\shot").name, "\\\\nohost.lan\\shots\\shot0001.BMP");
    EXPECT_EQ(Listed, (std::vector<std::string>{"C:\\shots\\v1.2|shot", "\\\\nohost.lan\\shots|shot"}));
}

TEST_F(SequentialName, NoFolderUsesProgramFolder)
{
    Folders["C:\\Apps\\Pictrove"] = {"shot0002.BMP"};
    Composed composed = Compose("shot");
    EXPECT_EQ(composed.result, SequentialNameOk);
    EXPECT_EQ(composed.name, "C:\\Apps\\Pictrove\\shot0003.BMP");
}

TEST_F(SequentialName, MissingFolderStillNamesFirstFile)
{
    // The writer then fails to create it and says so; naming does not.
    Composed composed = Compose("Q:\\Nowhere\\shot.bmp");
    EXPECT_EQ(composed.result, SequentialNameOk);
    EXPECT_EQ(composed.name, "Q:\\Nowhere\\shot0001.BMP");
}

TEST_F(SequentialName, EmptyBaseIsRefusedWithoutListing)
{
    for (const char* tmpPath : {"", "D:\\Shots\\", "D:\\Shots\\.bmp", ".bmp"}) {
        SCOPED_TRACE(tmpPath);
        Composed composed = Compose(tmpPath);
        EXPECT_EQ(composed.result, SequentialNameNoBase);
        EXPECT_EQ(composed.name, "");
    }
    EXPECT_TRUE(Listed.empty());
    EXPECT_STREQ(SequentialNameMessage(SequentialNameNoBase),
                 "No filename for sequential save specified!\nPlease check the save options.");
}

TEST_F(SequentialName, OverlongNameIsRefusedNotCut)
{
    // Folder from the program's path and base from EdtTmpPath, both as long as a setting holds.
    const size_t longest = SettingsTextSize - 1;
    std::string appPath = "C:\\" + std::string(longest - 3, 'a');
    std::string base(longest - 4, 'b');

    // folder, '\\', base, four digits and ".BMP": too long even for the first number.
    ASSERT_GE(appPath.size() + 1 + base.size() + 4 + 4, size_t(SequentialNameSize));
    Composed tooLong = Compose(base.c_str(), appPath.c_str());
    EXPECT_EQ(tooLong.result, SequentialNameTooLong);
    EXPECT_EQ(tooLong.name, "");
    EXPECT_TRUE(Listed.empty());

    // A base two shorter than the room leaves four digits and five fitting (five the longest
    // name there is room for); six would need the terminator's byte and are refused.
    const size_t room = SequentialNameSize - 1;
    std::string fits(room - 1 - appPath.size() - 1 - 4 - 4, 'b');
    Composed first = Compose(fits.c_str(), appPath.c_str());
    EXPECT_EQ(first.result, SequentialNameOk);
    EXPECT_EQ(first.name.size(), room - 1);

    Folders[appPath] = {fits + "99999.BMP"};
    Composed sixDigits = Compose(fits.c_str(), appPath.c_str());
    EXPECT_EQ(sixDigits.result, SequentialNameTooLong);
    EXPECT_EQ(sixDigits.name, "");

    Folders[appPath] = {fits + "9999.BMP"};
    Composed fiveDigits = Compose(fits.c_str(), appPath.c_str());
    EXPECT_EQ(fiveDigits.result, SequentialNameOk);
    EXPECT_EQ(fiveDigits.name, appPath + "\\" + fits + "10000.BMP");
    EXPECT_EQ(fiveDigits.name.size(), room);
}

TEST_F(SequentialName, NumbersAtTheLimitAreRefused)
{
    Folders["D:\\Shots"] = {"shot999999999999999999.BMP"};
    Composed composed = Compose("D:\\Shots\\shot.bmp");
    EXPECT_EQ(composed.result, SequentialNameExhausted);
    EXPECT_EQ(composed.name, "");

    Folders["D:\\Shots"] = {"shot999999999999999998.BMP"};
    composed = Compose("D:\\Shots\\shot.bmp");
    EXPECT_EQ(composed.result, SequentialNameOk);
    EXPECT_EQ(composed.name, "D:\\Shots\\shot999999999999999999.BMP");
}

TEST_F(SequentialName, EveryRefusalHasItsOwnMessage)
{
    const char* tooLong = SequentialNameMessage(SequentialNameTooLong);
    const char* exhausted = SequentialNameMessage(SequentialNameExhausted);
    EXPECT_STREQ(tooLong, "Filename for sequential save is too long!\nPlease check the save options.");
    EXPECT_STREQ(exhausted, "No free number left for sequential save!\nPlease check the save options.");
}

}  // namespace
