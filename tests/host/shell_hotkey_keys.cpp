// Host tests of the hot-key setting translation.
#include <gtest/gtest.h>

#include "shell/hotkey_keys.h"
#include "shell/print_screen_claim.h"

#include <string>

namespace {

// One row of the translation table: the two stored settings that go in, then the key and modifier
// mask that must come out. `what` is printed when a check fails and so identifies the row.
struct Case {
    const char* what;
    int32_t optHotKey;
    // The low byte is the virtual key and the bits above it are modifier flags: 0x17B is key 0x7B
    // with flag 1 (Shift), 0x27B has flag 2 (Control), 0x47B flag 4 (Alt). Flag 8 is dropped:
    // 0xA2E has flags 8 + 2 over key 0x2E, so only Control is left.
    int32_t optHtKyVal;
    uint32_t virtualKey;
    uint32_t modifiers;
};

const uint32_t F12 = 0x7B;

// Only choice 1 uses the stored value. Choices 0, 2 and -1 must give Print Screen without
// modifiers even when a usable key such as 0x17B is stored.
const Case Cases[] = {
    {"choice 0 is Print Screen whatever the stored value", 0, 0x047B, PrintScreenKey, 0},
    {"choice 0 with an empty stored value", 0, 0, PrintScreenKey, 0},
    {"Print Screen stored by hand", 1, 0x2C, PrintScreenKey, 0},
    {"Shift+F12", 1, 0x17B, F12, HotKeyModShift},
    {"Control+F12", 1, 0x27B, F12, HotKeyModControl},
    {"Alt+F12", 1, 0x47B, F12, HotKeyModAlt},
    {"Shift+Control+Alt", 1, 0x741, 0x41, HotKeyModShift | HotKeyModControl | HotKeyModAlt},
    {"extended flag dropped", 1, 0x82D, 0x2D, 0},
    {"extended flag dropped, Control kept", 1, 0xA2E, 0x2E, HotKeyModControl},
    {"modifier flags the control never sets are ignored", 1, 0xF07B, F12, 0},
    {"bits above 15 are ignored", 1, 0x7FFF017B, F12, HotKeyModShift},
    {"an emptied control means no key", 1, 0, 0, 0},
    {"a choice the program never writes falls back to Print Screen", 2, 0x17B, PrintScreenKey, 0},
    {"a negative choice falls back to Print Screen", -1, 0x17B, PrintScreenKey, 0},
};

TEST(ChooseCaptureHotKey, TranslatesStoredSetting)
{
    for (const Case& c : Cases) {
        HotKeyChoice got = ChooseCaptureHotKey(c.optHotKey, c.optHtKyVal);
        EXPECT_EQ(c.virtualKey, got.virtualKey) << c.what;
        EXPECT_EQ(c.modifiers, got.modifiers) << c.what;
    }
}

// Print Screen as the hot-key: the Snipping Tool's setting wins even over a registration that
// succeeded; a refused registration names another holder; any other key is never asked about.
TEST(ClaimOnPrintScreen, TheSettingFirstThenTheRegistration)
{
    struct {
        bool printScreenAlone;
        // 64 bits wide, so that 0x100000001 stays distinct from 1; cut to 32 bits it would read as
        // 1.
        int64_t snipping;
        bool registered;
        PrintScreenClaim claim;
    } const cases[] = {
        {true, SnippingValueOn, true, PrintScreenSnipping},
        {true, SnippingValueOn, false, PrintScreenSnipping},
        {true, SnippingValueOff, true, PrintScreenOurs},
        {true, SnippingValueOff, false, PrintScreenHeld},
        {true, -1, true, PrintScreenOurs},          // no such setting: Windows before it
        {true, -1, false, PrintScreenHeld},
        {true, 2, true, PrintScreenOurs},           // only 1 turns it on
        {true, 0x100000001LL, false, PrintScreenHeld},
        {false, SnippingValueOn, true, PrintScreenOurs},
        {false, SnippingValueOn, false, PrintScreenOurs},   // the usual message of a refused key
    };
    for (const auto& c : cases) {
        // These rows have no name, so the three inputs identify the one that failed.
        SCOPED_TRACE(testing::Message() << c.printScreenAlone << " " << c.snipping << " " << c.registered);
        EXPECT_EQ(ClaimOnPrintScreen(c.printScreenAlone, c.snipping, c.registered), c.claim);
    }
}

TEST(ClaimOnPrintScreen, EachClaimAsksWhyAndOffersBothWaysOut)
{
    // Nothing to ask when the key is ours: the text must be empty, and a null pointer would fail
    // here too.
    EXPECT_STREQ(PrintScreenQuestion(PrintScreenOurs), "");
    for (PrintScreenClaim claim : {PrintScreenSnipping, PrintScreenHeld}) {
        std::string text = PrintScreenQuestion(claim);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("Snipping Tool"), std::string::npos);
        EXPECT_NE(text.find("Yes: give Print Screen to Pictrove"), std::string::npos);
        EXPECT_NE(text.find("the next time you sign in"), std::string::npos);
        EXPECT_NE(text.find("No: choose another hot-key on the Options page."), std::string::npos);
        // size() leaves out the terminating zero, so the strict comparison keeps a place for it
        // within 1000 bytes.
        EXPECT_LT(text.size(), 1000u) << "fits the message buffer";
    }
    // The loop would also pass if both claims shared one text; this requires two different ones.
    EXPECT_STRNE(PrintScreenQuestion(PrintScreenSnipping), PrintScreenQuestion(PrintScreenHeld));
}

}  // namespace
