// The printer discovery: the default printer's profile entry, the spooler's printers, the list of the Print page.
#include "pages/printer_discovery.h"

#include <stdlib.h>

#include "actions/late_imports.h"
#include "actions/printers.h"
#include "pages/printer_text.h"
#include "res/resource.h"

OSVERSIONINFOA WindowsVersion;

namespace {

// Non-zero from the start of a discovery on its thread until that thread is done with the table.
volatile LONG DiscoveryRunning = 0;

// Local and connected printers.
const DWORD EnumerateFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;

// The selection follows the item data, not the position: the list sorts its entries.
void SelectChosenPrinter(HWND page)
{
    int32_t chosen = PrinterIndex.load();
    if (chosen == -1)
        return;
    LRESULT count = SendDlgItemMessageA(page, IDC_PRINTERS, CB_GETCOUNT, 0, 0);
    for (LRESULT at = 0; at < count; ++at) {
        if (SendDlgItemMessageA(page, IDC_PRINTERS, CB_GETITEMDATA, (WPARAM)at, 0) == chosen) {
            SendDlgItemMessageA(page, IDC_PRINTERS, CB_SETCURSEL, (WPARAM)at, 0);
            return;
        }
    }
}

void ListPrinters(HWND page, const char* defaultEntry, DWORD level, const BYTE* records, DWORD count)
{
    char (*table)[PrinterNameSize] = (char (*)[PrinterNameSize])calloc(count, PrinterNameSize);
    if (table == NULL)
        return;
    PrinterNames = table;
    PrinterCount = (int32_t)count;
    for (DWORD i = 0; i < count; ++i) {
        const char* name;
        const char* detail;
        if (level == 4) {
            const PRINTER_INFO_4A* record = (const PRINTER_INFO_4A*)records + i;
            name = record->pPrinterName;
            detail = record->pServerName;
        } else {
            const PRINTER_INFO_5A* record = (const PRINTER_INFO_5A*)records + i;
            name = record->pPrinterName;
            detail = record->pPortName;
        }
        // Composed here, on this thread's own stack: nothing the interface thread uses.
        char text[2 * PrinterNameSize + 8];
        PrinterDisplayText((int)level, name, detail, text, sizeof text);
        CopyPrinterName(table[i], name);  // complete before the list entry that points to it
        LRESULT at = SendDlgItemMessageA(page, IDC_PRINTERS, CB_ADDSTRING, 0, (LPARAM)text);
        if (at >= 0)
            SendDlgItemMessageA(page, IDC_PRINTERS, CB_SETITEMDATA, (WPARAM)at, (LPARAM)i);
        if (NamesDefaultPrinter(defaultEntry, name))
            PrinterIndex = (int32_t)i;  // a later match replaces an earlier one
    }
}

DWORD WINAPI DiscoveryThread(LPVOID page)
{
    return PrinterDiscovery((HWND)page, false);
}

}  // namespace

DWORD PrinterDiscovery(HWND page, bool inlineRun)
{
    LoadPrinterLibrary();
    char defaultEntry[PrinterNameSize + 64];   // "name,driver,port"; a longer one names no printer of ours
    GetProfileStringA("windows", "device", ",,,", defaultEntry, sizeof defaultEntry);
    DWORD level = WindowsVersion.dwPlatformId == VER_PLATFORM_WIN32_NT ? 4 : 5;

    DWORD needed = 0, count = 0;
    EnumPrintersA(EnumerateFlags, NULL, level, NULL, 0, &needed, &count);
    BYTE* records = needed > 0 ? (BYTE*)calloc(1, needed) : NULL;
    if (records != NULL) {
        count = 0;
        // A printer added between the two calls makes this one fail: then no printers this run.
        if (EnumPrintersA(EnumerateFlags, NULL, level, records, needed, &needed, &count) && count > 0)
            ListPrinters(page, defaultEntry, level, records, count);
        free(records);
    }

    SelectChosenPrinter(page);
    ShowWindow(GetDlgItem(page, IDC_PRINTERWAIT), SW_HIDE);
    if (!inlineRun)
        InterlockedExchange(&DiscoveryRunning, 0);
    return 0;
}

void StartPrinterDiscovery(HWND page)
{
    InterlockedExchange(&DiscoveryRunning, 1);
    DWORD id;
    HANDLE thread = CreateThread(NULL, 0, DiscoveryThread, page, 0, &id);
    if (thread != NULL) {
        CloseHandle(thread);  // neither kept nor waited for
        return;
    }
    InterlockedExchange(&DiscoveryRunning, 0);
    PrinterDiscovery(page, true);
}

void ReleasePrinterNames()
{
    // The discovery may be waiting for this thread to take a message it sent: take sent
    // messages while waiting for it.
    while (DiscoveryRunning != 0) {
        MSG message;
        PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE);
        Sleep(10);
    }
    free(PrinterNames);
    PrinterNames = NULL;
    PrinterCount = 0;
    PrinterIndex = -1;
}
