// ShowWarning: formatting, safe cutting of long texts, and the recording sink of the host build.
#include <gtest/gtest.h>

#include <string>

#include "core/warning_host.h"
#include "shell/warning.h"

namespace {

// Checks ShowWarning through the list kept by the recording sink. That list and the sink pointer
// outlive a test, so a test starts by clearing the list, and those that record something clear it
// again at the end.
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
    // One byte of the buffer goes to the terminator, hence one character less than
    // WarningTextSize.
    EXPECT_EQ(text.size(), size_t(WarningTextSize - 1));
    EXPECT_EQ(text.substr(0, 22), "Couldn't create file:\n");
    EXPECT_EQ(text.find_first_not_of('x', 22), std::string::npos);
    ClearRecordedWarnings();
}

TEST(ShowWarning, NoSinkDropsTheText)
{
    ClearRecordedWarnings();
    WarningSinkProc saved = WarningSink;
    WarningSink = nullptr;
    ShowWarning("nobody listens");
    // Put back before the check, so that warnings of later tests are recorded again.
    WarningSink = saved;
    EXPECT_TRUE(RecordedWarnings().empty());
}

}  // namespace
