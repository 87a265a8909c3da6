// Whether Print Screen reaches Pictrove as its hot-key, or the Snipping Tool or another program takes it first, and what the user is told.
#ifndef PICTROVE_PRINT_SCREEN_CLAIM_H
#define PICTROVE_PRINT_SCREEN_CLAIM_H

#include <cstdint>

enum PrintScreenClaim {
    PrintScreenOurs,        // the hot-key is another key, or Print Screen is free for Pictrove
    PrintScreenSnipping,    // Windows' setting gives Print Screen to the Snipping Tool
    PrintScreenHeld,        // registering Print Screen failed: another program holds it
};

// The value of HKCU\Control Panel\Keyboard that gives Print Screen to the Snipping Tool, and its
// "off" value.
extern const char SnippingKeyPath[];
extern const char SnippingValueName[];
enum { SnippingValueOff = 0, SnippingValueOn = 1 };

// printScreenAlone: the hot-key to register is Print Screen without modifiers. snippingValue:
// the setting's value, or -1 when there is none (older Windows). registered: whether
// RegisterHotKey took the key.
PrintScreenClaim ClaimOnPrintScreen(bool printScreenAlone, int64_t snippingValue, bool registered);

// The question for a claim other than PrintScreenOurs, answered Yes (give the key to Pictrove),
// No (choose another key on the Options page) or Cancel (leave it).
const char* PrintScreenQuestion(PrintScreenClaim claim);

#endif
