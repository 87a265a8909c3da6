// The libraries loaded at their first call rather than at start: what must happen at a chosen moment.
#ifndef PICTROVE_LATE_IMPORTS_H
#define PICTROVE_LATE_IMPORTS_H

#include <windows.h>

// Loads the spooler library now. Under Wine, loading it brings the default-printer entry of the
// profile ("windows", "device") up to date from the print system, so a reader of that entry loads
// it first.
void LoadPrinterLibrary();

#endif
