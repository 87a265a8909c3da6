// The print action, as far as it goes before printers can be chosen.
#include "actions/actions.h"
#include "core/capture_buffer.h"
#include "shell/warning.h"

// No printer can be selected yet (the printer list and the print job come with the printing
// work), so with a capture this is always the "no printer" case and nothing is printed.
int PrintCapture()
{
    if (!HasCapture())
        return 1;
    ShowWarning("No printer specified!\nPlease check the print options.");
    return -1;
}
