// The libraries loaded at their first call rather than at start: what must happen at a chosen moment.
#ifndef PICTROVE_LATE_IMPORTS_H
#define PICTROVE_LATE_IMPORTS_H

#include <windows.h>

// Loads the spooler library now. Under Wine, loading it brings the default-printer entry of the
// profile ("windows", "device") up to date from the print system, so a reader of that entry loads
// it first.
void LoadPrinterLibrary();

// An entry point looked up at its first call and kept (nothing unloads the library), with the
// system's reason when it could not be had.
struct LateEntry {
    const char* library;
    FARPROC proc;
    DWORD error;
};
LateEntry LookUpLateEntry(const char* library, const char* name);

// Without its entry point a call would fail as if the user had cancelled it (a file dialog) or had
// no printer, so the user is told which library could not be loaded and why, at each such call.
// True when the entry is missing (the call is then not to be made). Only for calls of the
// user-interface thread: the printer discovery's thread tells nothing, and its page then lists
// no printers.
bool TellIfMissing(const LateEntry& entry);

#endif
