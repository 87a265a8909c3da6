// The chosen printer's name and the discovery's texts: list entries, default-printer match, name cut.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actions/printers.h"
#include "pages/printer_text.h"

namespace {

struct DisplayCase {
    int level;
    const char* name;
    const char* detail;
    const char* expected;
};

const DisplayCase Displays[] = {
    {4, "PDF", nullptr, "PDF"},                         // a local printer on the NT family
    {4, "PDF", "", "PDF"},
    {4, "Laser", "\\\\office", "Laser on \\\\office"},  // a connection names its server
    {5, "PDF", "CUPS:PDF", "PDF on CUPS:PDF"},          // the other systems always name the port
    {5, "PDF", nullptr, "PDF on "},
};

TEST(PrinterDisplayText, ByInformationLevel)
{
    for (const DisplayCase& c : Displays) {
        char text[64];
        PrinterDisplayText(c.level, c.name, c.detail, text, sizeof text);
        EXPECT_STREQ(text, c.expected) << c.level << " " << c.name;
    }
}

TEST(PrinterDisplayText, LongTextIsCutAndTerminated)
{
    std::string name(300, 'n');
    char text[16];
    std::memset(text, 'x', sizeof text);
    PrinterDisplayText(5, name.c_str(), "port", text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(15, 'n'));
}

struct MatchCase {
    const char* entry;
    const char* name;
    bool matches;
};

const MatchCase Matches[] = {
    {"HP LaserJet,winspool,LPT1:", "HP LaserJet", true},
    {"HP LaserJet,winspool,LPT1:", "HP", true},          // a prefix of the default's name matches too
    {"hp laserjet,winspool,LPT1:", "HP LASERJET", true},  // without regard to case
    {"HP,winspool,LPT1:", "HP LaserJet", false},          // the entry ends before the name does
    {"PDF,wineps.drv,CUPS:PDF", "PDF2", false},
    {"PDF2,wineps.drv,CUPS:PDF2", "PDF", true},
    {",,,", "PDF", false},                                // no default printer
    {"PDF", nullptr, false},
    {nullptr, "PDF", false},
};

TEST(NamesDefaultPrinter, PrefixWithoutRegardToCase)
{
    for (const MatchCase& c : Matches)
        EXPECT_EQ(NamesDefaultPrinter(c.entry, c.name), c.matches)
            << (c.entry ? c.entry : "(null)") << " / " << (c.name ? c.name : "(null)");
}

class ChosenPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(table, 0, sizeof table);
        CopyPrinterName(table[0], "PDF");
        CopyPrinterName(table[1], "");
        PrinterNames = table;
        PrinterCount = 2;
    }
    void TearDown() override
    {
        PrinterNames = nullptr;
        PrinterCount = 0;
        PrinterIndex = -1;
    }
    char table[2][PrinterNameSize];
};

TEST_F(ChosenPrinter, OnlyACompleteNamedEntry)
{
    PrinterIndex = 0;
    EXPECT_STREQ(ChosenPrinterName(), "PDF");
    PrinterIndex = 1;  // an empty name
    EXPECT_EQ(ChosenPrinterName(), nullptr);
    PrinterIndex = -1;
    EXPECT_EQ(ChosenPrinterName(), nullptr);
    PrinterIndex = 2;  // past the table
    EXPECT_EQ(ChosenPrinterName(), nullptr);
    PrinterIndex = 0;
    PrinterNames = nullptr;  // no table yet
    EXPECT_EQ(ChosenPrinterName(), nullptr);
}

TEST_F(ChosenPrinter, NamesAreCutToTheirEntryBetweenCharacters)
{
    struct {
        std::string name;
        std::string kept;
    } const cases[] = {
        {std::string(PrinterNameSize + 100, 'q'), std::string(PrinterNameSize - 1, 'q')},
        // A Chinese name of 300 characters: the 259 that fit, none of them cut in half.
        {[] { std::string s; for (int i = 0; i < 300; ++i) s += "\xE6\x89\x93"; return s; }(),
         [] { std::string s; for (int i = 0; i < 259; ++i) s += "\xE6\x89\x93"; return s; }()},
        {"Büro Laser", "Büro Laser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept.size());
        CopyPrinterName(table[0], c.name.c_str());
        EXPECT_EQ(c.kept, std::string(table[0]));
    }
}

}  // namespace
