// Host tests of the hot-key setting translation.
#include <gtest/gtest.h>

#include "shell/hotkey_keys.h"

namespace {

struct Case {
    const char* what;
    int32_t optHotKey;
    // The low byte is the virtual key; the four bits above it are Shift 1, Control 2, Alt 4 and
    // extended 8. So 0xA2E is key 0x2E with Control kept and the extended bit dropped. It counts
    // only when optHotKey is 1.
    int32_t optHtKyVal;
    // 0 stands for no hot-key at all, which is distinct from the fallback to Print Screen.
    uint32_t virtualKey;
    uint32_t modifiers;
};

const uint32_t F12 = 0x7B;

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
        // Both fields are compared, so a modifier leaking from an ignored stored value is caught:
        // choice 2 with 0x17B must not keep Shift.
        HotKeyChoice got = ChooseCaptureHotKey(c.optHotKey, c.optHtKyVal);
        EXPECT_EQ(c.virtualKey, got.virtualKey) << c.what;
        EXPECT_EQ(c.modifiers, got.modifiers) << c.what;
    }
}

}  // namespace
