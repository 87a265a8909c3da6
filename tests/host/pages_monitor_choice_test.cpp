// Tests of choosing a monitor row and of where the custom size starts.
#include "pages/monitor_choice.h"

#include "settings/settings.h"

#include <gtest/gtest.h>

namespace {

// Checks how choosing a monitor row changes the live size in the global Settings, and which size
// the custom dialog starts from. ChooseMonitorRow and PrepareCustomMonitorSize work directly on
// that record, so the fixture restores the defaults before and after each test. The list lookup at
// the end needs no settings and stands outside the fixture.
class MonitorChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { Settings = DefaultSettings; }
    void TearDown() override { Settings = DefaultSettings; }
};

TEST_F(MonitorChoiceTest, ChoosingARowCopiesItsSizeIntoTheLiveSize)
{
    Settings.OptMon = 0;
    EXPECT_EQ(MonitorChosen, ChooseMonitorRow(4));
    EXPECT_EQ(4, Settings.OptMon);
    EXPECT_EQ(32.0f, Settings.OptMonW);
    EXPECT_EQ(24.0f, Settings.OptMonH);

    EXPECT_EQ(MonitorChosen, ChooseMonitorRow(8));
    EXPECT_EQ(51.7f, Settings.OptMonW);
    EXPECT_EQ(32.3f, Settings.OptMonH);

    EXPECT_EQ(MonitorChosen, ChooseMonitorRow(0));
    EXPECT_EQ(3e38f, Settings.OptMonW);
    EXPECT_EQ(3e38f, Settings.OptMonH);
}

TEST_F(MonitorChoiceTest, CustomKeepsTheSizeInForceAndAsksForTheDialog)
{
    // Row 5 first brings in 35.8 x 26.8, so the custom row is seen to keep that size and not a
    // preset of its own.
    ASSERT_EQ(MonitorChosen, ChooseMonitorRow(5));
    EXPECT_EQ(MonitorChosenCustom, ChooseMonitorRow(1));
    EXPECT_EQ(1, Settings.OptMon);
    EXPECT_EQ(35.8f, Settings.OptMonW);
    EXPECT_EQ(26.8f, Settings.OptMonH);
}

TEST_F(MonitorChoiceTest, TheRowInForceOrNoRowChangesNothing)
{
    Settings.OptMon = 1;
    Settings.OptMonW = 40.5f;
    Settings.OptMonH = 30.25f;
    // Row 3 is in force with a size that is not its own, so copying the row again would show.
    Settings.OptMon = 3;
    const int32_t rows[] = {3, -1, 9, 1000};
    for (int32_t row : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(MonitorUnchanged, ChooseMonitorRow(row));
        EXPECT_EQ(3, Settings.OptMon);
        EXPECT_EQ(40.5f, Settings.OptMonW);
        EXPECT_EQ(30.25f, Settings.OptMonH);
    }
}

TEST_F(MonitorChoiceTest, HandEditedRowIsLeftByAnyRealChoice)
{
    // No row has number 12, so row 2 counts as a change.
    Settings.OptMon = 12;
    EXPECT_EQ(MonitorChosen, ChooseMonitorRow(2));
    EXPECT_EQ(2, Settings.OptMon);
    EXPECT_EQ(26.4f, Settings.OptMonW);
}

TEST_F(MonitorChoiceTest, CustomSizeStartsFromTheFirstPresetAfterIgnore)
{
    Settings.OptMon = 4;
    ASSERT_EQ(MonitorChosen, ChooseMonitorRow(0));
    // "Ignore" left 3e38 in both lengths; a width above 1000 gives way to 26.4 x 19.8, the size of
    // row 2.
    PrepareCustomMonitorSize();
    EXPECT_EQ(26.4f, Settings.OptMonW);
    EXPECT_EQ(19.8f, Settings.OptMonH);
    EXPECT_EQ(0, Settings.OptMon);   // the choice itself stays "Ignore"

    // Widths up to 1000 cm are sizes to edit, also odd ones.
    const float kept[] = {1000.0f, 32.0f, 0.0f, -5.0f};
    for (float width : kept) {
        Settings.OptMonW = width;
        Settings.OptMonH = 7.0f;
        PrepareCustomMonitorSize();
        EXPECT_EQ(width, Settings.OptMonW);
        EXPECT_EQ(7.0f, Settings.OptMonH);
    }
    Settings.OptMonW = 1000.5f;
    PrepareCustomMonitorSize();
    EXPECT_EQ(26.4f, Settings.OptMonW);
}

TEST(ListEntry, StoredValuesOutsideTheListSelectNothing)
{
    // An entry is valid from 0 to count - 1: 5 of 6 gives 5, while 6 of 6 gives -1.
    const struct {
        int32_t stored, count, entry;
    } cases[] = {{0, 6, 0}, {5, 6, 5}, {6, 6, -1}, {-1, 6, -1}, {8, 9, 8}, {9, 9, -1}, {INT32_MIN, 9, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.entry, ListEntryFor(c.stored, c.count)) << c.stored << " of " << c.count;
}

}  // namespace
