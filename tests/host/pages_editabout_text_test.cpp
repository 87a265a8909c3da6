// Host tests of the text cutting used by the Edit / Save fields and the link records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/link_record.h"
#include "pages/text_cut.h"

namespace {

TEST(CopyCut, KeepsWhatFitsAndAlwaysTerminates)
{
    struct {
        size_t textLength;
        size_t targetSize;
        size_t kept;
    } const cases[] = {
        {0, 260, 0},     // empty text
        {1, 260, 1},
        {258, 260, 258},
        {259, 260, 259},  // exactly fills the field
        {260, 260, 259},  // one too many: the last is dropped for the zero
        {300, 260, 259},
        {5, 1, 0},        // room for the zero only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textLength << " into " << c.targetSize);
        std::string text;
        for (size_t i = 0; i < c.textLength; ++i)
            text += static_cast<char>('a' + i % 26);
        std::string target(c.targetSize + 8, '#');  // guard bytes past the buffer
        EXPECT_EQ(CopyCut(&target[0], c.targetSize, text.c_str()), c.kept);
        EXPECT_EQ(std::string(target.c_str()), text.substr(0, c.kept));
        EXPECT_EQ(target.substr(c.targetSize), std::string(8, '#'));
    }
}

TEST(CopyCut, NullTextEmptiesAndZeroSizeWritesNothing)
{
    char target[4] = {'x', 'y', 'z', '\0'};
    EXPECT_EQ(CopyCut(target, sizeof target, nullptr), 0u);
    EXPECT_STREQ(target, "");

    char untouched[2] = {'q', 'r'};
    EXPECT_EQ(CopyCut(untouched, 0, "abc"), 0u);
    EXPECT_EQ(untouched[0], 'q');
    EXPECT_EQ(untouched[1], 'r');
}

TEST(CopyCut, ReadsNoFurtherThanItKeeps)
{
    // A source without a zero inside the kept part: only the first three bytes may be read
    // (ASan reports a read past this block).
    char* source = new char[3]{'a', 'b', 'c'};
    char target[4];
    EXPECT_EQ(CopyCut(target, sizeof target, source), 3u);
    EXPECT_STREQ(target, "abc");
    delete[] source;
}

TEST(LinkRecord, TargetIsCutTo255AndTheRestZeroed)
{
    struct {
        size_t length;
        size_t kept;
    } const cases[] = {{0, 0}, {20, 20}, {255, 255}, {256, 255}, {300, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string target(c.length, 'w');
        LinkRecord* record = NewLinkRecord(target.c_str());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->previousProcedure, 0);
        EXPECT_EQ(std::string(record->target), target.substr(0, c.kept));
        for (size_t i = c.kept; i < sizeof record->target; ++i)
            ASSERT_EQ(record->target[i], '\0') << "byte " << i;
        FreeLinkRecord(record);
    }
}

void* NoMemory(size_t, size_t)
{
    return nullptr;
}

TEST(LinkRecord, NoneWhenMemoryRunsOut)
{
    void* (*allocator)(size_t, size_t) = LinkRecordAllocator;
    LinkRecordAllocator = NoMemory;
    LinkRecord* record = NewLinkRecord("http://www.talvenor.example/");
    LinkRecordAllocator = allocator;
    EXPECT_EQ(record, nullptr);
}

}  // namespace
