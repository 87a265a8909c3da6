// Keys typed between the hot-key and the overlay: held back from the window in front and handed
// to the overlay in the order they were typed.
#ifndef PICTROVE_TYPE_AHEAD_H
#define PICTROVE_TYPE_AHEAD_H

#include <cstdint>

struct HeldKey {
    uint32_t virtualKey;
    uint32_t scanCode;
    uint32_t flags;     // the low-level hook's flags (extended key in bit 0)
    bool up;
};

enum { HeldKeyCapacity = 128 };

// The keyboard watch's state. While holding, every key press and the release of every key
// pressed meanwhile is kept; a release of a key that went down before (a modifier of the
// hot-key) passes, so the window in front never sees a key stuck down.
struct TypeAheadState {
    bool holding;
    int count;
    HeldKey keys[HeldKeyCapacity];
    uint8_t downWhileHolding[32];   // one bit per virtual key
};

// Modifier flags as RegisterHotKey takes them (HotKeyMod... of shell/hotkey_keys.h), and Win.
enum : uint32_t { WatchModAlt = 0x0001, WatchModControl = 0x0002, WatchModShift = 0x0004, WatchModWin = 0x0008 };

// Whether a key press is the capture hot-key: its key with exactly its modifiers, as the
// system matches a registered hot-key. A virtual key of 0 is no hot-key.
bool IsHotKeyPress(uint32_t virtualKey, uint32_t modifiersHeld, uint32_t hotKey, uint32_t hotKeyModifiers);

void StartHolding(TypeAheadState* state);

// Whether the key is kept (true: the window in front must not get it). A full store keeps
// nothing more and lets keys pass. Shift, Control, Alt and the Windows keys are noted for the
// hand-over (they make the characters of the keys kept with them) but pass all the same, so
// that the system still sees a second press of a hot-key with modifiers.
bool HoldKey(TypeAheadState* state, HeldKey key);

// Shift, Control, Alt and the Windows keys, left, right or either.
bool IsModifierKey(uint32_t virtualKey);

// Ends holding and gives the kept keys in order (up to HeldKeyCapacity); returns how many.
int TakeHeldKeys(TypeAheadState* state, HeldKey keys[HeldKeyCapacity]);

#endif
