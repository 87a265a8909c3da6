// Host tests of the message of a capture that stored nothing new.
#include <gtest/gtest.h>

#include <string>

#include "capture/capture_failure.h"

namespace {

// A screen that cannot be read is its own failure, not a shortage of memory; what is no failure
// (stored, or nothing on the screen) says nothing.
TEST(CaptureFailure, TheUnreadableScreenIsToldApartFromMemory)
{
    const std::string memory = "Not enough memory!", unreadable = "The screen could not be read.";
    struct Case {
        const char* what;
        int result;
        const char* text;
    } const grabs[] = {
        {"stored", 0, nullptr},
        {"nothing on the screen", 1, nullptr},
        {"no source header", -1, memory.c_str()},
        {"no pixel block", -2, memory.c_str()},
        {"copy unreadable", -3, unreadable.c_str()},
        {"no converted image", -4, memory.c_str()},
    };
    for (const Case& c : grabs) {
        const char* text = GrabFailureText(c.result);
        if (c.text == nullptr)
            EXPECT_EQ(nullptr, text) << c.what;
        else
            EXPECT_EQ(std::string(c.text), text ? text : "(none)") << c.what;
    }
    EXPECT_EQ(nullptr, FreezeFailureText(ScreenFrozen));
    EXPECT_EQ(memory, FreezeFailureText(ScreenNoMemory));
    EXPECT_EQ(unreadable, FreezeFailureText(ScreenUnreadable));
}

}  // namespace
