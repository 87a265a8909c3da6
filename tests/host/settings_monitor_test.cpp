// Tests of the monitor-size table and of reading a row's size.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

class MonitorTable : public ::testing::Test {
protected:
    void SetUp() override { Settings = DefaultSettings; }
    void TearDown() override { Settings = DefaultSettings; }
};

TEST_F(MonitorTable, FixedRowsHaveTheirNamesAndSizes)
{
    struct Row {
        const char* name;
        float width, height;
    };
    const Row expected[MonitorRowCount] = {
        {"Ignore", 3e38f, 3e38f}, {"Custom", 32.0f, 24.0f}, {"14 \"", 26.4f, 19.8f},
        {"15 \"", 28.2f, 21.2f},  {"17 \"", 32.0f, 24.0f},  {"19 \"", 35.8f, 26.8f},
        {"20 \"", 37.6f, 28.2f},  {"21 \"", 39.5f, 29.6f},  {"24 \"", 51.7f, 32.3f},
    };
    for (int row = 0; row < MonitorRowCount; row++) {
        SCOPED_TRACE(row);
        EXPECT_STREQ(expected[row].name, MonitorSizeTable[row].name);
        float width = 0, height = 0;
        MonitorRowSize(row, &width, &height);
        EXPECT_EQ(expected[row].width, width);
        EXPECT_EQ(expected[row].height, height);
    }
    // The inch sign follows a blank: four characters for a two-digit diagonal.
    EXPECT_EQ(4u, std::strlen(MonitorSizeTable[2].name));
}

TEST_F(MonitorTable, CustomRowReadsTheLiveSettings)
{
    Settings.OptMonW = 47.25f;
    Settings.OptMonH = 30.5f;
    float width = 0, height = 0;
    MonitorRowSize(MonitorRowCustom, &width, &height);
    EXPECT_EQ(47.25f, width);
    EXPECT_EQ(30.5f, height);
    // Only row 1 follows the settings.
    MonitorRowSize(4, &width, &height);
    EXPECT_EQ(32.0f, width);
    EXPECT_EQ(24.0f, height);
}

TEST_F(MonitorTable, RowOutsideTheTableReadsAsIgnore)
{
    Settings.OptMonW = 1.0f;   // would show if a bad row fell through to "Custom"
    Settings.OptMonH = 1.0f;
    for (int32_t row : {-1, 9, 10, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(row);
        float width = 0, height = 0;
        MonitorRowSize(row, &width, &height);
        EXPECT_EQ(3e38f, width);
        EXPECT_EQ(3e38f, height);
    }
}

}  // namespace
