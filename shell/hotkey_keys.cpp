// Translation of the stored hot-key setting into a key registration.
#include "shell/hotkey_keys.h"

// Hot-key control modifier flags (bits 8-15 of the stored value, shifted down).
enum : uint32_t {
    ControlShift = 0x01,
    ControlControl = 0x02,
    ControlAlt = 0x04,
    // ControlExtended = 0x08 only marks the key as an extended one; RegisterHotKey has no such flag.
};

HotKeyChoice ChooseCaptureHotKey(int32_t optHotKey, int32_t optHtKyVal)
{
    HotKeyChoice choice = {PrintScreenKey, 0};
    if (optHotKey != 1)
        return choice;

    uint32_t value = (uint32_t)optHtKyVal;
    uint32_t controlFlags = (value >> 8) & 0xFF;
    choice.virtualKey = value & 0xFF;
    choice.modifiers = 0;
    if (controlFlags & ControlShift)
        choice.modifiers |= HotKeyModShift;
    if (controlFlags & ControlControl)
        choice.modifiers |= HotKeyModControl;
    if (controlFlags & ControlAlt)
        choice.modifiers |= HotKeyModAlt;
    return choice;
}
