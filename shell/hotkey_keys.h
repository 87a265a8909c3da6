// Turns the hot-key setting (choice plus hot-key-control value) into the key and modifiers to register.
#ifndef PICTROVE_HOTKEY_KEYS_H
#define PICTROVE_HOTKEY_KEYS_H

#include <cstdint>

// Modifier flags in the form RegisterHotKey takes them.
enum : uint32_t {
    HotKeyModAlt = 0x0001,
    HotKeyModControl = 0x0002,
    HotKeyModShift = 0x0004,
};

enum : uint32_t { PrintScreenKey = 0x2C };

struct HotKeyChoice {
    uint32_t virtualKey;  // 0: register nothing
    uint32_t modifiers;   // HotKeyMod... flags
};

// optHotKey 1 takes optHtKyVal (virtual key in bits 0-7, the hot-key control's Shift 0x01,
// Control 0x02, Alt 0x04 and extended 0x08 flags in bits 8-15); 0 and any value the program
// never writes mean the Print Screen key alone, the default.
HotKeyChoice ChooseCaptureHotKey(int32_t optHotKey, int32_t optHtKyVal);

#endif
