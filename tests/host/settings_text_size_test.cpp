// Host tests of cutting texts between UTF-8 characters, and of the room a path of 259 UTF-16 units needs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/text_size.h"

namespace {

// One character of each UTF-8 length: Latin, Cyrillic (2), Chinese (3), an emoji (4).
const std::string A = "a", Ya = "\xD1\x8F", Zhong = "\xE4\xB8\xAD", Camera = "\xF0\x9F\x93\xB7";

std::string Repeat(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(Utf8Cut, NeverKeepsHalfACharacter)
{
    const std::string mixed = A + Ya + Zhong + Camera + A;   // bytes 0 | 1-2 | 3-5 | 6-9 | 10
    struct {
        size_t limit, before, after;
    } const cases[] = {
        {0, 0, 0},   {1, 1, 1},                   // before and after "a"
        {2, 1, 3},                                // inside the Cyrillic letter
        {3, 3, 3},   {4, 3, 6}, {5, 3, 6},        // at and inside the Chinese one
        {6, 6, 6},   {7, 6, 10}, {9, 6, 10},      // at and inside the emoji
        {10, 10, 10}, {11, 11, 11}, {40, 11, 11}, // the end, and past it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(c.before, Utf8CutBefore(mixed.data(), mixed.size(), c.limit));
        EXPECT_EQ(c.after, Utf8CutAfter(mixed.data(), mixed.size(), c.limit));
    }
}

TEST(Utf8Cut, OtherCodePagesAreCutWhereAsked)
{
    // Windows-1252 "Säge ®" and stray continuation bytes: no UTF-8 sequence to respect.
    const std::string latin = "S\xE4ge \xAE\xAE\x97";
    for (size_t limit = 0; limit <= latin.size(); ++limit) {
        EXPECT_EQ(limit, Utf8CutBefore(latin.data(), latin.size(), limit)) << limit;
        EXPECT_EQ(limit, Utf8CutAfter(latin.data(), latin.size(), limit)) << limit;
    }
    // A lead byte with too few continuation bytes after it is no character to keep whole either.
    const std::string broken = "x\xE4\xB8y";
    EXPECT_EQ(3u, Utf8CutBefore(broken.data(), broken.size(), 3));
}

TEST(CopyTextCut, FitsWholeCharactersAndTerminates)
{
    struct {
        std::string text;
        size_t size;
        std::string kept;
    } const cases[] = {
        {"", 8, ""},
        {"abc", 4, "abc"},                            // exactly fills
        {"abcd", 4, "abc"},
        {Zhong + Zhong, 7, Zhong + Zhong},            // six bytes and the zero
        {Zhong + Zhong, 6, Zhong},                    // the second would lose its last byte
        {A + Camera, 5, A},                           // the emoji needs four bytes
        {A + Camera, 6, A + Camera},
        {Ya + Ya + Ya, 6, Ya + Ya},
        {"S\xE4ge\xAE", 5, "S\xE4ge"},                // Windows-1252 is cut by the byte
        {"xyz", 1, ""},                               // room for the zero only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " bytes into " << c.size);
        std::string out(c.size + 8, '#');   // guard bytes past the buffer
        EXPECT_EQ(c.kept.size(), CopyTextCut(&out[0], c.size, c.text.c_str()));
        EXPECT_EQ(c.kept, std::string(out.c_str()));
        EXPECT_EQ(std::string(8, '#'), out.substr(c.size));
    }
}

TEST(CopyTextCut, ReadsNoFurtherThanItKeeps)
{
    // The source has no zero: only its first six bytes may be read (ASan reports a read past it).
    char* source = new char[6];
    std::memcpy(source, (Zhong + Zhong).data(), 6);
    char out[7];
    EXPECT_EQ(6u, CopyTextCut(out, sizeof out, source));
    EXPECT_EQ(Zhong + Zhong, std::string(out));
    delete[] source;
}

TEST(PathTextSize, HoldsTheLongestNameInAnyScript)
{
    // 259 UTF-16 units: three bytes for each in Chinese (the most any unit takes), four for
    // each pair in emoji, two for each Cyrillic one.
    const std::string names[] = {
        Repeat(Zhong, NameUnitLimit),
        Repeat(Camera, NameUnitLimit / 2) + A,
        "C:\\" + Repeat(Ya, NameUnitLimit - 3),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        char out[PathTextSize];
        EXPECT_EQ(name.size(), CopyTextCut(out, sizeof out, name.c_str()));
        EXPECT_EQ(name, std::string(out));
    }
    EXPECT_EQ(PathTextSize - 1u, names[0].size());   // the worst case fills the buffer
}

}  // namespace
