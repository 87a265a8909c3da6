// Who takes Print Screen before Pictrove, and the question that offers the way out.
#include "shell/print_screen_claim.h"

const char SnippingKeyPath[] = "Control Panel\\Keyboard";
const char SnippingValueName[] = "PrintScreenKeyForSnippingEnabled";

PrintScreenClaim ClaimOnPrintScreen(bool printScreenAlone, int64_t snippingValue, bool registered)
{
    if (!printScreenAlone)
        return PrintScreenOurs;
    // With the setting on, Windows hands the key to the Snipping Tool even where the
    // registration succeeds, so the setting is what counts first.
    if (snippingValue == SnippingValueOn)
        return PrintScreenSnipping;
    return registered ? PrintScreenOurs : PrintScreenHeld;
}

const char* PrintScreenQuestion(PrintScreenClaim claim)
{
    switch (claim) {
    case PrintScreenSnipping:
        return "Print Screen opens the Snipping Tool on this computer (the Windows setting \"Use the Print "
               "screen key to open screen capture\" is on), so Pictrove never sees the key.\n\n"
               "Yes: give Print Screen to Pictrove. The setting is turned off; Windows applies that the next "
               "time you sign in.\n"
               "No: choose another hot-key on the Options page.\n"
               "Cancel: leave it as it is.";
    case PrintScreenHeld:
        return "Print Screen could not be made Pictrove's hot-key: another program holds it (on Windows 11 "
               "and recent Windows 10 usually the Snipping Tool, through the setting \"Use the Print screen "
               "key to open screen capture\").\n\n"
               "Yes: give Print Screen to Pictrove. That setting is turned off; Windows applies that the next "
               "time you sign in. If another program holds the key, close it.\n"
               "No: choose another hot-key on the Options page.\n"
               "Cancel: leave it as it is.";
    case PrintScreenOurs:
        break;
    }
    return "";
}
