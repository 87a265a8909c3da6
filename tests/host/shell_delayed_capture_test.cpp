// Unit tests of the delayed capture's countdown and its texts.
#include "shell/delayed_capture.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DelayedCapture : public ::testing::Test {
protected:
    void TearDown() override { CancelCountdown(); }
};

TEST_F(DelayedCapture, CountsDownWholeSecondsAndCapturesOnce)
{
    StartCountdown(3);
    EXPECT_TRUE(Countdown.running);
    EXPECT_EQ(CountdownStep::Wait, CountdownTick());
    EXPECT_EQ(2, Countdown.remaining);
    EXPECT_EQ(CountdownStep::Wait, CountdownTick());
    EXPECT_EQ(CountdownStep::Capture, CountdownTick());
    EXPECT_FALSE(Countdown.running);
    EXPECT_EQ(CountdownStep::Nothing, CountdownTick()) << "a timer message after the end starts nothing";
}

TEST_F(DelayedCapture, NoDelayCapturesAtTheFirstTickAndCancelStopsIt)
{
    StartCountdown(0);
    EXPECT_EQ(CountdownStep::Capture, CountdownTick());
    StartCountdown(5);
    CountdownTick();
    CancelCountdown();
    EXPECT_FALSE(Countdown.running);
    EXPECT_EQ(CountdownStep::Nothing, CountdownTick());
    StartCountdown(-4);   // never from the program; taken as no delay
    EXPECT_EQ(CountdownStep::Capture, CountdownTick());
}

TEST_F(DelayedCapture, StoredDelayOutsideItsRangeCountsAsTheDefault)
{
    struct Case {
        int32_t stored, seconds;
    } cases[] = {{0, 0}, {1, 1}, {30, 30}, {31, 5}, {-1, 5}, {INT32_MIN, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.seconds, DelaySecondsOf(c.stored)) << c.stored;
}

TEST_F(DelayedCapture, TipAndMenuTexts)
{
    char text[64];
    EXPECT_EQ("Pictrove: capture in 5 s", std::string(text, size_t(FormatCountdownTip(text, sizeof text, 5))));
    EXPECT_EQ("Capture &in 5 seconds", std::string(text, size_t(FormatDelayMenuItem(text, sizeof text, false, 5))));
    EXPECT_EQ("Capture &in 1 second", std::string(text, size_t(FormatDelayMenuItem(text, sizeof text, false, 1))));
    EXPECT_EQ("Capture &in 0 seconds", std::string(text, size_t(FormatDelayMenuItem(text, sizeof text, false, 0))));
    EXPECT_EQ("C&ancel the delayed capture",
              std::string(text, size_t(FormatDelayMenuItem(text, sizeof text, true, 5))));
    char small[10];
    EXPECT_EQ(9, FormatCountdownTip(small, sizeof small, 30));
    EXPECT_STREQ("Pictrove:", small);
}

}  // namespace
