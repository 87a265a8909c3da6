// The reporting place: ShowWarning's formatting and safe cutting, the recording sink of the host build, and the file failures' messages.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/report.h"
#include "core/report_host.h"
#include "settings/text_size.h"

namespace {

TEST(ShowWarning, FormatsLikeSprintfAndKeepsEveryText)
{
    ClearRecordedWarnings();
    ShowWarning("Write error!");
    ShowWarning("Couldn't create file:\n%s", "C:\\a 100%s.bmp");
    ShowWarning("%d of %04d", -3, 7);
    EXPECT_EQ(RecordedWarnings(),
              (std::vector<std::string>{"Write error!", "Couldn't create file:\nC:\\a 100%s.bmp", "-3 of 0007"}));
    ClearRecordedWarnings();
    EXPECT_TRUE(RecordedWarnings().empty());
}

TEST(ShowWarning, LongTextIsCutToTheBuffer)
{
    ClearRecordedWarnings();
    std::string longPath(5000, 'x');
    ShowWarning("Couldn't create file:\n%s", longPath.c_str());
    ASSERT_EQ(RecordedWarnings().size(), 1u);
    const std::string& text = RecordedWarnings()[0];
    EXPECT_EQ(text.size(), size_t(WarningTextSize - 1));
    EXPECT_EQ(text.substr(0, 22), "Couldn't create file:\n");
    EXPECT_EQ(text.find_first_not_of('x', 22), std::string::npos);
    ClearRecordedWarnings();
}

// The longest name the actions compose, in Chinese (three bytes a character), is shown whole
// with its reason; a text cut at the end never ends in half a character.
TEST(ShowWarning, NamesInAnyScriptAreShownWholeOrCutBetweenCharacters)
{
    ClearRecordedWarnings();
    std::string longest;
    while (longest.size() + 3 < 2 * PathTextSize)
        longest += "\xE6\x88\xAA";
    ShowWarning("Write error!\n%s\n%s", longest.c_str(), "Disk full.");
    std::string tooLong;
    while (tooLong.size() < WarningTextSize + 10)
        tooLong += "\xF0\x9F\x93\xB7";
    ShowWarning("x%s", tooLong.c_str());   // the emoji start at byte 1: the cut falls inside one
    ASSERT_EQ(RecordedWarnings().size(), 2u);
    EXPECT_EQ(RecordedWarnings()[0], "Write error!\n" + longest + "\nDisk full.");
    const std::string& cut = RecordedWarnings()[1];
    EXPECT_LT(cut.size(), size_t(WarningTextSize));
    EXPECT_EQ((cut.size() - 1) % 4, 0u) << "whole emoji only";
    EXPECT_EQ(cut, "x" + tooLong.substr(0, cut.size() - 1));
    ClearRecordedWarnings();
}

TEST(ShowWarning, NoSinkDropsTheText)
{
    ClearRecordedWarnings();
    WarningSinkProc saved = WarningSink;
    WarningSink = nullptr;
    ShowWarning("nobody listens");
    WarningSink = saved;
    EXPECT_TRUE(RecordedWarnings().empty());
}

// Every way a file write can fail has its message, the path on its own line and then the reason;
// the outcomes that are no failure to tell say nothing.
TEST(ReportFileFailure, EachFailureHasItsMessage)
{
    const std::string path = "C:\\Shots\\a 100%s.bmp";
    const std::string system = std::string(std::strerror(ENOSPC)) + ".";
    struct {
        FileFailure failure;
        std::string text;  // "" for nothing shown
    } const cases[] = {
        {FileNoFailure, ""},
        {FileNameTaken, ""},
        {FileNotCreated, "Couldn't create file:\n" + path + "\n" + system},
        {FileWriteFailed, "Write error!\n" + path + "\n" + system},
        {FileNameIsDevice, "Couldn't create file:\n" + path + "\nThe name belongs to a device, not to a file on a disk."},
        {FileNameTooLong, "Couldn't create file:\n" + path + "\nThe name is too long."},
        {FileImageNotPng, "Couldn't create file:\n" + path + "\nThe image cannot be stored as PNG."},
        {FileNoTempFolder, "Couldn't create file:\n" + path + "\nThere is no folder for temporary files."},
        {FilePngNoMemory, "Not enough memory to write the PNG file:\n" + path + "\nSave the capture as a bitmap (.BMP) instead."},
        {FileTargetReadOnly, "Couldn't create file:\n" + path + "\nThe file is read-only."},
    };
    // Every kind of failure has its row here.
    for (int kind = 0; kind < FileFailureKinds; ++kind) {
        int rows = 0;
        for (const auto& c : cases)
            rows += c.failure == kind;
        EXPECT_EQ(rows, 1) << "failure " << kind;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        ClearRecordedWarnings();
        ReportFileFailure(FileResult{-2, c.failure, ENOSPC, path.c_str()});
        if (c.text.empty())
            EXPECT_TRUE(RecordedWarnings().empty());
        else
            EXPECT_EQ(RecordedWarnings(), (std::vector<std::string>{c.text}));
    }
    ClearRecordedWarnings();
}

}  // namespace
