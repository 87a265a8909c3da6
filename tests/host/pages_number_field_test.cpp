// Tests of the length fields' text: what counts as a number, two-decimal formatting, unit conversion.
#include "pages/number_field.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct Accepted {
    const char* text;
    double value;
};

TEST(NumberText, AcceptsCLocaleDecimalNumbers)
{
    const Accepted cases[] = {
        {"", 0.0},              // an empty field is 0
        {"12.60", 12.6},
        {"1e1", 10.0},
        {"1E+1", 10.0},
        {"2.5e-1", 0.25},
        {"  \t7", 7.0},         // leading white space
        {"+3", 3.0},
        {"-0.5", -0.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.e2", 100.0},
        {"007", 7.0},
        {"3e38", 3e38},
        {"1e-400", 0.0},        // too small for a double: zero
        {"-666666.665", -666666.665},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1.0;
        ASSERT_EQ(NumberValid, CheckNumberText(c.text, &value));
        EXPECT_DOUBLE_EQ(c.value, value);
    }
    double value = 0.0;
    ASSERT_EQ(NumberValid, CheckNumberText("0.1", &value));
    EXPECT_EQ(0.1, value);   // correctly rounded, as strtod gives it
}

TEST(NumberText, LongDigitStringsRoundCorrectly)
{
    // 2^53 + 1 lies halfway between two doubles: exactly halfway rounds to the even one, anything
    // above it to the next, however far behind the decisive digit comes.
    const std::string halfway = "9007199254740993";
    const std::string zeros(900, '0');
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {halfway, 9007199254740992.0},
        {halfway + "." + zeros, 9007199254740992.0},
        {halfway + "." + zeros + "1", 9007199254740994.0},
        {halfway + zeros + "1e-901", 9007199254740994.0},
        {"0." + zeros + halfway + "e916", 9007199254740992.0},
        {"1" + zeros + "e-900", 1.0},
        {"1e-310", 1e-310},   // below the normal range, but still a double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        double value = 0.0;
        ASSERT_EQ(NumberValid, CheckNumberText(c.text.c_str(), &value));
        EXPECT_EQ(c.value, value);
    }
}

TEST(NumberText, RefusesTextThatIsNotWhollyANumber)
{
    const char* const cases[] = {
        " ",   "   ",  "\t",    // blanks only
        "12,5",                 // decimal comma
        "12cm", "3 inch", "4 ", // a unit or a blank after the number
        ".", "-", "+.", "e5", "1e", "1e+", "--1", "+-1", "- 1",
        "inf", "nan", "0x10", "1.2.3", "1e1.5",
        "1e309", "-1e400",      // too large for a double
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        double value = 42.0;
        EXPECT_EQ(NumberInvalid, CheckNumberText(text, &value));
        EXPECT_EQ(42.0, value);
    }
}

TEST(NumberText, TheFailureMarkItselfIsTold)
{
    double value = 1.0;
    EXPECT_EQ(NumberIsMark, CheckNumberText("-666666.666", &value));
    EXPECT_EQ(NumberIsMark, CheckNumberText(" -666666.6660e0", &value));
    EXPECT_EQ(1.0, value);
}

TEST(NumberText, LongestFieldTextIsReadWithoutOverrun)
{
    // 259 characters: the most a field hands over. The sanitizers watch the reads.
    std::string digits(NumberFieldTextSize - 1, '0');
    digits[NumberFieldTextSize - 2] = '5';
    double value = 0.0;
    ASSERT_EQ(NumberValid, CheckNumberText(digits.c_str(), &value));
    EXPECT_EQ(5.0, value);

    std::string fraction = "0." + std::string(NumberFieldTextSize - 4, '1') + "x";
    EXPECT_EQ(NumberInvalid, CheckNumberText(fraction.c_str(), &value));

    std::string big = "1" + std::string(NumberFieldTextSize - 2, '0');   // 1e258
    ASSERT_EQ(NumberValid, CheckNumberText(big.c_str(), &value));
    EXPECT_DOUBLE_EQ(1e258, value);
}

TEST(NumberText, FormatsWithTwoDecimals)
{
    const Accepted cases[] = {
        {"12.60", 32.0 / 2.54}, {"9.45", 24.0 / 2.54}, {"0.00", 0.0},
        {"-1.50", -1.5},        {"26.40", 26.4f},      {"10.39", 26.4f / 2.54},
        {"7.80", 19.8f / 2.54}, {"1000000.00", 1e6},   {"0.13", 0.125000001},
        {"0.12", 0.125},        {"0.38", 0.375},       {"-2.62", -2.625},   // exact halves: to even
    };
    for (const Accepted& c : cases) {
        char text[NumberTextSize];
        FormatNumberText(c.value, text, sizeof text);
        EXPECT_STREQ(c.text, text) << c.value;
    }
}

TEST(NumberText, LargestValuesFitAndSmallBuffersAreCut)
{
    char text[NumberTextSize];
    FormatNumberText(1.7976931348623157e308, text, sizeof text);
    EXPECT_EQ(309u + 3u, std::strlen(text));
    EXPECT_STREQ(".00", text + 309);

    FormatNumberText(3e38f, text, sizeof text);
    double back = 0.0;
    ASSERT_EQ(NumberValid, CheckNumberText(text, &back));
    EXPECT_EQ(static_cast<double>(3e38f), back);

    char small[5];
    std::memset(small, 'x', sizeof small);
    FormatNumberText(123.456, small, sizeof small);
    EXPECT_STREQ("123.", small);
}

TEST(NumberText, ProcessLocaleHasNoSay)
{
    // A locale with a decimal comma, where one is installed; the C locale otherwise still runs
    // the checks above through the same code.
    const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252", "C.UTF-8"};
    const char* set = nullptr;
    for (const char* name : names)
        if ((set = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    double value = 0.0;
    NumberCheck point = CheckNumberText("12.5", &value);
    NumberCheck comma = CheckNumberText("12,5", &value);
    char text[NumberTextSize];
    FormatNumberText(12.5, text, sizeof text);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(NumberValid, point) << (set ? set : "C");
    EXPECT_EQ(NumberInvalid, comma);
    EXPECT_STREQ("12.50", text);
}

TEST(Units, StoredLengthsShowInTheChosenUnit)
{
    EXPECT_DOUBLE_EQ(32.0, ShownLength(32.0f, UnitsCm));
    EXPECT_DOUBLE_EQ(32.0 / 2.54, ShownLength(32.0f, UnitsInch));
    // A hand-edited unit outside the list shows centimetres, and the list shows "cm" for it.
    EXPECT_EQ(UnitsCm, UnitsEntry(7));
    EXPECT_EQ(UnitsCm, UnitsEntry(-1));
    EXPECT_EQ(UnitsInch, UnitsEntry(1));
    EXPECT_DOUBLE_EQ(32.0, ShownLength(32.0f, UnitsEntry(7)));
}

TEST(Units, SwitchingThereAndBackKeepsTheShownText)
{
    char text[NumberTextSize];
    FormatNumberText(12.60 * UnitSwitchFactor(UnitsCm), text, sizeof text);
    EXPECT_STREQ("32.00", text);
    double cm = 0.0;
    ASSERT_EQ(NumberValid, CheckNumberText(text, &cm));
    FormatNumberText(cm * UnitSwitchFactor(UnitsInch), text, sizeof text);
    EXPECT_STREQ("12.60", text);
}

TEST(Units, OkStoresInchesTimesSinglePrecisionFactor)
{
    // 32 x 24 cm shown in inches as 12.60 x 9.45; OK stores what those texts say, not 32 x 24.
    float width = StoredLength(12.60, UnitsInch);
    float height = StoredLength(9.45, UnitsInch);
    EXPECT_NEAR(32.004, width, 1e-4);
    EXPECT_NEAR(24.003, height, 1e-4);
    EXPECT_NE(32.0f, width);
    EXPECT_EQ(2.54f, StoredLength(1.0, UnitsInch));
    EXPECT_EQ(0.0f, StoredLength(0.0, UnitsInch));
    // Centimetres are stored as entered, whatever their size or sign.
    EXPECT_EQ(-3.25f, StoredLength(-3.25, UnitsCm));
    EXPECT_EQ(0.0f, StoredLength(0.0, UnitsCm));
}

// What OK stores must be a length the setting can take: a monitor of some size, a margin of any
// finite size. A shown number too large for a float becomes infinity on the way and is refused.
TEST(Units, StoredLengthsMustFitTheirRule)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float stored;
        bool monitor, margin;
    } cases[] = {
        {32.0f, true, true},   {1e-30f, true, true},  {0.0f, false, true},
        {-0.0f, false, true},  {-2.5f, false, true},  {3e38f, true, true},
        {inf, false, false},   {-inf, false, false},  {nan, false, false},
        {StoredLength(2e38, UnitsInch), false, false}, {StoredLength(1e-50, UnitsCm), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(c.monitor, LengthFitsRule(c.stored, LengthPositive));
        EXPECT_EQ(c.margin, LengthFitsRule(c.stored, LengthFinite));
    }
}

}  // namespace
