// The printer discovery of the Print page: fills its printer list, PrinterNames and PrinterIndex.
#ifndef PICTROVE_PRINTER_DISCOVERY_H
#define PICTROVE_PRINTER_DISCOVERY_H

#include <windows.h>

// The Windows version, filled by GetVersionExA at start-up; the discovery reads dwPlatformId.
extern OSVERSIONINFOA WindowsVersion;

// Runs PrinterDiscovery(page, false) on a new thread; when no thread can be made, runs it
// inline (PrinterDiscovery(page, true)) before returning.
void StartPrinterDiscovery(HWND page);

// Fills list 1033 of `page` through messages sent to it; hides the placeholder 1063 at the end.
// On the worker thread (inlineRun false) the thread ends with 0; inline it returns 0.
DWORD PrinterDiscovery(HWND page, bool inlineRun);

// At the program's end: waits until a discovery still under way has finished, then frees
// PrinterNames.
void ReleasePrinterNames();

#endif
