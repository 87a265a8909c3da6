// Unit tests of selecting from the keyboard, the last region, and the keys held back while the overlay opens.
#include "capture/keyboard_select.h"
#include "capture/type_ahead.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const CaptureRect Screen = {0, 0, 1024, 768};

TEST(KeyboardSelect, KeysAndTheirMeanings)
{
    struct Case {
        uint32_t key;
        bool control, alt;
        OverlayKey expected;
    } cases[] = {
        {KeyEscape, false, false, OverlayKey::Cancel},  {KeyEscape, true, true, OverlayKey::Cancel},
        {KeyReturn, false, false, OverlayKey::Click},   {KeyReturn, false, true, OverlayKey::None},
        {KeyLeft, false, false, OverlayKey::Step},      {KeyDown, false, false, OverlayKey::Step},
        {KeyLeft, true, false, OverlayKey::None},       {'M', false, false, OverlayKey::ToggleMagnifier},
        {'R', false, false, OverlayKey::LastRegion},    {'R', true, false, OverlayKey::None},
        {'S', false, false, OverlayKey::None},          {0x73, false, true, OverlayKey::None},   // Alt+F4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " ctrl " << c.control << " alt " << c.alt);
        EXPECT_EQ(c.expected, OverlayKeyOf(c.key, c.control, c.alt));
    }
    // The command keys are not action letters, whatever the case; the action letters are not commands.
    for (unsigned ch : {'m', 'M', 'r', 'R'})
        EXPECT_TRUE(IsCommandCharacter(ch)) << char(ch);
    for (unsigned ch : {'p', 'c', 'e', 's', 'a', 'x', '\r'})
        EXPECT_FALSE(IsCommandCharacter(ch)) << char(ch);
}

TEST(KeyboardSelect, ArrowsStepOneOrTenPixelsAndStopAtTheScreensEdges)
{
    struct Case {
        int32_t x, y;
        uint32_t key;
        bool shift;
        int32_t ex, ey;
    } cases[] = {
        {500, 400, KeyLeft, false, 499, 400},  {500, 400, KeyRight, false, 501, 400},
        {500, 400, KeyUp, false, 500, 399},    {500, 400, KeyDown, false, 500, 401},
        {500, 400, KeyLeft, true, 490, 400},   {500, 400, KeyDown, true, 500, 410},
        {0, 0, KeyLeft, false, 0, 0},          {0, 0, KeyUp, true, 0, 0},
        {5, 5, KeyLeft, true, 0, 5},           {1020, 760, KeyRight, true, 1023, 760},
        {1023, 767, KeyDown, false, 1023, 767},{1023, 767, KeyRight, false, 1023, 767},
        {500, 400, 'A', false, 500, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " key " << c.key << " shift " << c.shift);
        int32_t x = c.x, y = c.y;
        StepPointer(c.key, c.shift, Screen, &x, &y);
        EXPECT_EQ(c.ex, x);
        EXPECT_EQ(c.ey, y);
    }
    // A virtual screen with its origin left of and above the primary's.
    int32_t x = -795, y = -80;
    StepPointer(KeyLeft, true, {-800, -84, 1024, 768}, &x, &y);
    StepPointer(KeyUp, true, {-800, -84, 1024, 768}, &x, &y);
    EXPECT_EQ(-800, x);
    EXPECT_EQ(-84, y);
}

TEST(KeyboardSelect, LastRegionIsClippedToTheScreen)
{
    struct Case {
        const char* what;
        int32_t x, y, w, h;
        bool taken;
        CaptureRect selection;
    } cases[] = {
        {"inside", 100, 50, 200, 100, true, {100, 50, 299, 149}},
        {"one pixel", 0, 0, 1, 1, true, {0, 0, 0, 0}},
        {"the whole screen", 0, 0, 1024, 768, true, {0, 0, 1023, 767}},
        {"over the right and bottom edges", 900, 700, 400, 400, true, {900, 700, 1023, 767}},
        {"from a larger screen's left", -300, -20, 400, 100, true, {0, 0, 99, 79}},
        {"wholly off to the right", 1024, 0, 50, 50, false, {}},
        {"wholly above", 10, -60, 50, 60, false, {}},
        {"none stored", 0, 0, 0, 0, false, {}},
        {"no height", 10, 10, 50, 0, false, {}},
        {"at the limits of the numbers", INT32_MAX - 5, 0, INT32_MAX, 10, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureRect selection = {-7, -7, -7, -7};
        EXPECT_EQ(c.taken, LastRegionSelection(c.x, c.y, c.w, c.h, Screen, &selection));
        if (c.taken) {
            EXPECT_EQ(c.selection, selection);
        } else {
            EXPECT_EQ(CaptureRect({-7, -7, -7, -7}), selection);
        }
    }
}

TEST(KeyboardSelect, GrabbedSelectionIsStoredAsItsOrderedArea)
{
    int32_t x, y, w, h;
    RegionOfSelection({20, 30, 10, 10}, &x, &y, &w, &h);   // dragged up and to the left
    EXPECT_EQ(10, x);
    EXPECT_EQ(10, y);
    EXPECT_EQ(11, w);
    EXPECT_EQ(21, h);
    // Stored and taken again it is the same selection.
    CaptureRect again;
    ASSERT_TRUE(LastRegionSelection(x, y, w, h, Screen, &again));
    EXPECT_EQ(CaptureRect({10, 10, 20, 30}), again);
}

const uint32_t PrintScreen = 0x2C, Shift = 0x10;

HeldKey Down(uint32_t vk) { return {vk, 0, 0, false}; }
HeldKey Up(uint32_t vk) { return {vk, 0, 0, true}; }

TEST(TypeAhead, TheHotKeyMatchesOnlyWithExactlyItsModifiers)
{
    EXPECT_TRUE(IsHotKeyPress(PrintScreen, 0, PrintScreen, 0));
    EXPECT_FALSE(IsHotKeyPress(PrintScreen, WatchModShift, PrintScreen, 0));
    EXPECT_TRUE(IsHotKeyPress(PrintScreen, WatchModShift, PrintScreen, WatchModShift));
    EXPECT_FALSE(IsHotKeyPress(PrintScreen, WatchModShift | WatchModControl, PrintScreen, WatchModShift));
    EXPECT_FALSE(IsHotKeyPress('S', 0, PrintScreen, 0));
    EXPECT_FALSE(IsHotKeyPress(0, 0, 0, 0));   // no hot-key registered
}

TEST(TypeAhead, KeysAfterTheHotKeyAreKeptInOrderAndOldReleasesPass)
{
    TypeAheadState state = {};
    EXPECT_FALSE(HoldKey(&state, Down('S'))) << "nothing is held before the hot-key";
    StartHolding(&state);
    // Shift went down before the hot-key (Shift+Print Screen): its release goes to the window
    // that saw it go down, or that window would think it still held.
    EXPECT_FALSE(HoldKey(&state, Up(Shift)));
    EXPECT_FALSE(HoldKey(&state, Up(PrintScreen)));
    EXPECT_TRUE(HoldKey(&state, Down('S')));
    // Shift pressed meanwhile is noted for the characters but passes, so that the system still
    // sees a second Shift+Print Screen.
    EXPECT_FALSE(HoldKey(&state, Down(Shift)));
    EXPECT_TRUE(HoldKey(&state, Down('S')));   // a repeat
    EXPECT_TRUE(HoldKey(&state, Up('S')));
    EXPECT_FALSE(HoldKey(&state, Up(Shift)));
    EXPECT_FALSE(HoldKey(&state, Up('S'))) << "released once already";
    EXPECT_TRUE(HoldKey(&state, Down(0x1B)));

    HeldKey keys[HeldKeyCapacity];
    const int count = TakeHeldKeys(&state, keys);
    const HeldKey expected[] = {Down('S'), Down(Shift), Down('S'), Up('S'), Up(Shift), Down(0x1B)};
    ASSERT_EQ(6, count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(expected[i].virtualKey, keys[i].virtualKey) << i;
        EXPECT_EQ(expected[i].up, keys[i].up) << i;
    }
    EXPECT_FALSE(state.holding);
    EXPECT_FALSE(HoldKey(&state, Down('C'))) << "after the hand-over keys go their usual way";
    EXPECT_EQ(0, TakeHeldKeys(&state, keys));
}

TEST(TypeAhead, AFullStoreLetsFurtherKeysPassButKeepsReleasesOfKeptPresses)
{
    TypeAheadState state = {};
    StartHolding(&state);
    ASSERT_TRUE(HoldKey(&state, Down('A')));
    for (int i = 1; i < HeldKeyCapacity; ++i)
        ASSERT_TRUE(HoldKey(&state, Down('B'))) << i;
    EXPECT_FALSE(HoldKey(&state, Down('C')));
    // The release of a kept press cannot be kept either; it passes, and the press it belongs to
    // reaches the overlay with the others.
    EXPECT_FALSE(HoldKey(&state, Up('A')));
    HeldKey keys[HeldKeyCapacity];
    EXPECT_EQ(HeldKeyCapacity, TakeHeldKeys(&state, keys));
    // A fresh start forgets what the last one held down.
    StartHolding(&state);
    EXPECT_FALSE(HoldKey(&state, Up('B')));
}

TEST(TypeAhead, ModifiersAreNotedAndPassLettersAndTheRestAreKept)
{
    const uint32_t passing[] = {0x10, 0x11, 0x12, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x5B, 0x5C};
    const uint32_t kept[] = {'A', 'S', 0x0D, 0x1B, 0x25, 0x14 /* Caps Lock */, 0x70 /* F1 */, 0x5D /* menu key */};
    for (uint32_t vk : passing) {
        TypeAheadState state = {};
        StartHolding(&state);
        EXPECT_FALSE(HoldKey(&state, Down(vk))) << vk;
        EXPECT_EQ(1, state.count) << vk;
    }
    for (uint32_t vk : kept) {
        TypeAheadState state = {};
        StartHolding(&state);
        EXPECT_TRUE(HoldKey(&state, Down(vk))) << vk;
    }
}

}  // namespace
