// The printer-name table and the chosen printer.
#include "actions/printers.h"

char (*PrinterNames)[PrinterNameSize] = nullptr;
int32_t PrinterCount = 0;
std::atomic<int32_t> PrinterIndex(-1);

const char* ChosenPrinterName()
{
    // The index first: once it names an entry, the table and its count are in place.
    int32_t index = PrinterIndex.load();
    if (index < 0 || PrinterNames == nullptr || index >= PrinterCount || PrinterNames[index][0] == 0)
        return nullptr;
    return PrinterNames[index];
}
