// The type-ahead store: which keys are held back while the overlay opens, and in what order.
#include "capture/type_ahead.h"

#include <cstring>

bool IsHotKeyPress(uint32_t virtualKey, uint32_t modifiersHeld, uint32_t hotKey, uint32_t hotKeyModifiers)
{
    return hotKey != 0 && virtualKey == hotKey && modifiersHeld == hotKeyModifiers;
}

void StartHolding(TypeAheadState* state)
{
    state->holding = true;
    state->count = 0;
    std::memset(state->downWhileHolding, 0, sizeof state->downWhileHolding);
}

bool IsModifierKey(uint32_t virtualKey)
{
    switch (virtualKey) {
    case 0x10: case 0x11: case 0x12:               // Shift, Control, Alt
    case 0xA0: case 0xA1: case 0xA2: case 0xA3:    // left and right Shift and Control
    case 0xA4: case 0xA5:                          // left and right Alt
    case 0x5B: case 0x5C:                          // the Windows keys
        return true;
    default:
        return false;
    }
}

bool HoldKey(TypeAheadState* state, HeldKey key)
{
    if (!state->holding)
        return false;
    const uint32_t vk = key.virtualKey & 0xFF;
    uint8_t& byte = state->downWhileHolding[vk / 8];
    const uint8_t bit = uint8_t(1u << (vk % 8));
    if (key.up && !(byte & bit))
        return false;   // went down before: its release belongs to the window that saw it go down
    if (state->count >= HeldKeyCapacity)
        return false;
    if (key.up)
        byte &= uint8_t(~bit);
    else
        byte |= bit;
    state->keys[state->count++] = key;
    return !IsModifierKey(vk);
}

int TakeHeldKeys(TypeAheadState* state, HeldKey keys[HeldKeyCapacity])
{
    const int count = state->count;
    for (int i = 0; i < count; ++i)
        keys[i] = state->keys[i];
    state->holding = false;
    state->count = 0;
    std::memset(state->downWhileHolding, 0, sizeof state->downWhileHolding);
    return count;
}
