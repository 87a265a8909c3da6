// The printers the Print page's discovery found, and the one chosen for printing.
#ifndef PICTROVE_PRINTERS_H
#define PICTROVE_PRINTERS_H

#include <atomic>
#include <cstdint>

#include "settings/text_size.h"

enum { PrinterNameSize = PathTextSize };

// One zero-terminated name of at most PrinterNameSize - 1 bytes per printer, in enumeration order; null
// until the discovery has allocated it. PrinterCount entries.
extern char (*PrinterNames)[PrinterNameSize];
extern int32_t PrinterCount;
// Index of the chosen printer, -1 for none. Written by the discovery thread and the page, read
// when printing: it only ever names an entry that is complete, so it is the one value both
// threads look at without a message between them.
extern std::atomic<int32_t> PrinterIndex;

// The chosen printer's name, or null when none is chosen or its name is empty.
const char* ChosenPrinterName();

#endif
