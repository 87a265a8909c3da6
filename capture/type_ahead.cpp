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
    return true;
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
