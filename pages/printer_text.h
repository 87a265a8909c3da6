// The printer discovery's text work: the list entry of a printer and the match against the default printer.
#ifndef PICTROVE_PRINTER_TEXT_H
#define PICTROVE_PRINTER_TEXT_H

#include <cstddef>

// The list text of one printer into `out` (cut to fit, always terminated). Level 4 (NT family):
// "name on server" for a connection, the bare name for a local printer (no or an empty server).
// Level 5: "name on port".
void PrinterDisplayText(int level, const char* name, const char* serverOrPort, char* out, size_t size);

// The default printer's profile entry ("name,driver,port") begins with `name`, compared without
// regard to case over the name's length.
bool NamesDefaultPrinter(const char* defaultEntry, const char* name);

// `name` cut to 259 characters into a 260-byte table entry.
void CopyPrinterName(char* entry, const char* name);

#endif
