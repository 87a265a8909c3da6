// The program's own snprintf and decimal reading against the C library's on the host (glibc, which
// formats and rounds exactly): tables of formats and values, random doubles, and the hard cases of
// rounding, the smallest and largest doubles and cut buffers.
#include "core/format_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Both formatters on the same arguments: the texts and the returned lengths must agree.
template <typename... Args>
void ExpectLikeSnprintf(const char* format, Args... args)
{
    char ours[600], theirs[600];
    int ourLength = FormatText(ours, sizeof ours, format, args...);
    int theirLength = std::snprintf(theirs, sizeof theirs, format, args...);
    EXPECT_STREQ(theirs, ours) << "format \"" << format << "\"";
    EXPECT_EQ(theirLength, ourLength) << "format \"" << format << "\"";
}

TEST(FormatText, IntegersAsSnprintfWritesThem)
{
    const char* const formats[] = {"%d", "%5d", "[%-5d]", "%05d", "%+d", "% d", "%.3d", "%.0d", "%-+6.3d", "%i"};
    for (const char* f : formats)
        for (int v : {0, 7, -7, 42, -12345, INT_MAX, INT_MIN})
            ExpectLikeSnprintf(f, v);
    for (const char* f : {"%u", "%x", "%X", "%08x", "%#x"})
        for (unsigned v : {0u, 1u, 255u, 0xDEADBEEFu, UINT_MAX})
            if (std::strcmp(f, "%#x") != 0)   // '#' is not one of ours
                ExpectLikeSnprintf(f, v);
    for (long v : {0L, -1L, LONG_MIN, LONG_MAX})
        ExpectLikeSnprintf("%ld|%lu|%lx", v, static_cast<unsigned long>(v), static_cast<unsigned long>(v));
    for (long long v : {0LL, 3LL, -3LL, 99999LL, 123456789012LL, LLONG_MIN, LLONG_MAX})
        ExpectLikeSnprintf("%lld %04lld %llu %llx", v, v, static_cast<unsigned long long>(v), static_cast<unsigned long long>(v));
    ExpectLikeSnprintf("%hhd %hd %hu %zu %jd", 300, 70000, 70000, size_t(123456), intmax_t(-5));
    ExpectLikeSnprintf("%*d|%-*d|%.*d", 6, 42, 6, 42, 4, 42);
    ExpectLikeSnprintf("%*d|", -6, 42);   // a negative width is the - flag
}

TEST(FormatText, TextCharactersAndPercent)
{
    ExpectLikeSnprintf("%s", "C:\\Shots\\shot0003.BMP");
    ExpectLikeSnprintf("[%10s][%-10s][%.3s][%.0s]", "abc", "abc", "abcdef", "abc");
    ExpectLikeSnprintf("%.*s...%s", 4, "C:\\Very\\Long", "end");
    ExpectLikeSnprintf("%*s|%c|%3c|%-3c|", 5, "x", 'A', 'B', 'C');
    ExpectLikeSnprintf("100 %% and %s %%", "more");
    ExpectLikeSnprintf("no conversions at all");
    ExpectLikeSnprintf("%s", "");
    ExpectLikeSnprintf("\x97 %s \xe9", "\x80\xff");   // bytes above 127 pass as they are
}

TEST(FormatText, FixedPointAsSnprintfRoundsIt)
{
    const double values[] = {0.0, -0.0, 0.125, 0.375, -2.625, 2.5, 3.5, -0.5, 0.005, 0.015, 1.005, 12.6,
                             32.0 / 2.54, 26.4f, 1e6, 1e22, 123456789.125, 0.1, 1e-320, 5e-324, DBL_MIN,
                             DBL_MAX, -DBL_MAX, 9007199254740993.0, 0.49999999999999994, 999.995, 1600.0};
    const char* const formats[] = {"%.2f", "%.0f", "%f", "%.1f", "%.10f", "%.17f", "%10.2f", "[%-10.2f]",
                                   "%+.2f", "% .3f", "%010.3f", "%.0f %%", "%.100f"};
    for (const char* f : formats)
        for (double v : values)
            ExpectLikeSnprintf(f, v);
    for (const char* f : {"%f", "%5.1f", "%-6f|", "%+f"})
        for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")})
            ExpectLikeSnprintf(f, v);
}

TEST(FormatText, RandomDoublesRoundAsSnprintfRoundsThem)
{
    std::mt19937_64 random(20270101);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        // Every exponent, and, more often, values of the size lengths and zooms have, where ties
        // at the second decimal are common.
        double near = std::ldexp(double(random() % (1u << 20)), -int(random() % 12)) - 100.0;
        for (double v : {value, near}) {
            ExpectLikeSnprintf("%.2f", v);
            ExpectLikeSnprintf("%.0f", v);
        }
        if (HasFailure())
            return;
    }
}

TEST(FormatText, CutBuffersKeepTheLengthOfTheWhole)
{
    char text[8];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(FormatText(text, 5, "%s-%d", "abcdef", 12), 9);
    EXPECT_STREQ("abcd", text);
    EXPECT_EQ(text[5], 'x');   // nothing written after the terminating zero
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(FormatText(text, 1, "%.2f", 3.14159), 4);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[1], 'x');
    EXPECT_EQ(FormatText(nullptr, 0, "%d items", 300), 9);
    const char* notOurs = "%q%s";   // not a conversion of ours: kept as it stands
    EXPECT_EQ(FormatText(text, sizeof text, notOurs, "z"), 3);
    EXPECT_STREQ("%qz", text);
}

// The double strtod reads from "digits e power".
double Strtod(const std::string& digits, long long power)
{
    return std::strtod((digits + "e" + std::to_string(power)).c_str(), nullptr);
}

void ExpectLikeStrtod(const std::string& digits, long long power)
{
    double ours = DecimalToDouble(digits.data(), digits.size(), power);
    double theirs = Strtod(digits, power);
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
        << digits.substr(0, 60) << (digits.size() > 60 ? "..." : "") << "e" << power << ": " << ours << " against " << theirs;
}

TEST(DecimalDigits, HardCasesRoundAsStrtodRoundsThem)
{
    const std::string zeros(900, '0');
    const struct { std::string digits; long long power; } cases[] = {
        {"1", 0}, {"0", 0}, {"000", 5}, {"0001", 0}, {"1", -1}, {"126", -1}, {"25", -2},
        {"9007199254740993", 0},                       // halfway: to even
        {"9007199254740993" + zeros, -900},            // the same with 900 zeros
        {"9007199254740993" + zeros + "1", -901},      // just above halfway
        {"9007199254740995", 0}, {"9007199254740994999", -3},
        {"17976931348623157", 292},                    // the largest double
        {"17976931348623158", 292},                    // halfway to the next power: to even (infinity)
        {"1797693134862315708145274237317043567981", 269},
        {"18", 307}, {"1", 309}, {"1", 400},           // too large
        {"22250738585072014", -324},                   // the smallest normal
        {"22250738585072011", -324},                   // just below it: subnormal
        {"49406564584124654", -340},                   // the smallest subnormal
        {"24703282292062327", -340},                   // just below half of it: 0
        {"24703282292062328", -340},                   // just above half of it: the smallest subnormal
        {"1", -324}, {"3", -324}, {"1", -325}, {"1", -400}, {"1", -100000}, {"1", 100000},
        {"123456789012345678901234567890", -5}, {"1" + zeros, -900}, {zeros + "5", 0},
    };
    for (const auto& c : cases)
        ExpectLikeStrtod(c.digits, c.power);
}

TEST(DecimalDigits, RandomTextsRoundAsStrtodRoundsThem)
{
    std::mt19937_64 random(1234567);
    for (int i = 0; i < 20000; ++i) {
        std::string digits(1 + random() % (i % 10 == 0 ? 900 : 25), '0');
        for (char& d : digits)
            d = char('0' + random() % 10);
        if (digits[0] == '0')
            digits[0] = '1';
        long long power = static_cast<long long>(random() % 700) - 360 - static_cast<long long>(digits.size() / 2);
        ExpectLikeStrtod(digits, power);
        if (HasFailure())
            return;
    }
}

}  // namespace
