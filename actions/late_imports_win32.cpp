// The file dialogs (comdlg32) and the printers (winspool) are loaded at their first call, not at start.
//
// Imported in the ordinary way, both libraries were loaded before WinMain ran, which under Wine held up
// the tray icon by about a tenth of the start-up. Each entry point the program calls is defined here
// under its own name (the headers' prototypes check the signatures) and forwards to the library's, so
// the linker takes these instead of the import libraries' stubs. An entry point not listed here still
// links, through the import library, and then loads its library at start again.
#include "actions/late_imports.h"

#include <commdlg.h>
#include <winspool.h>

#include "core/report.h"

LateEntry LookUpLateEntry(const char* library, const char* name)
{
    LateEntry entry = {library, 0, 0};
    HMODULE module = LoadLibraryA(library);
    if (module != 0)
        entry.proc = GetProcAddress(module, name);
    if (entry.proc == 0)
        entry.error = GetLastError();
    return entry;
}

bool TellIfMissing(const LateEntry& entry)
{
    if (entry.proc != 0)
        return false;
    char reason[256];
    DescribeSystemError(entry.error, reason, sizeof reason);
    ShowWarning("A system library could not be loaded:\n%s\n%s", entry.library, reason);
    SetLastError(entry.error);
    return true;
}

namespace {

template <typename Proc>
Proc Callable(const LateEntry& entry)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(entry.proc));
}

}  // namespace

void LoadPrinterLibrary()
{
    LoadLibraryA("winspool.drv");
}

extern "C" {

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA dialog)
{
    static const LateEntry entry = LookUpLateEntry("comdlg32.dll", "GetOpenFileNameA");
    return !TellIfMissing(entry) && Callable<decltype(&GetOpenFileNameA)>(entry)(dialog);
}

BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA dialog)
{
    static const LateEntry entry = LookUpLateEntry("comdlg32.dll", "GetSaveFileNameA");
    return !TellIfMissing(entry) && Callable<decltype(&GetSaveFileNameA)>(entry)(dialog);
}

BOOL WINAPI EnumPrintersA(DWORD flags, LPSTR name, DWORD level, LPBYTE records, DWORD size, LPDWORD needed,
                          LPDWORD returned)
{
    static const LateEntry entry = LookUpLateEntry("winspool.drv", "EnumPrintersA");
    if (entry.proc == 0) {   // on the discovery's thread: no message
        SetLastError(entry.error);
        return FALSE;
    }
    return Callable<decltype(&EnumPrintersA)>(entry)(flags, name, level, records, size, needed, returned);
}

BOOL WINAPI OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults)
{
    static const LateEntry entry = LookUpLateEntry("winspool.drv", "OpenPrinterA");
    return !TellIfMissing(entry) && Callable<decltype(&OpenPrinterA)>(entry)(name, printer, defaults);
}

BOOL WINAPI PrinterProperties(HWND owner, HANDLE printer)
{
    static const LateEntry entry = LookUpLateEntry("winspool.drv", "PrinterProperties");
    return !TellIfMissing(entry) && Callable<decltype(&PrinterProperties)>(entry)(owner, printer);
}

BOOL WINAPI ClosePrinter(HANDLE printer)
{
    static const LateEntry entry = LookUpLateEntry("winspool.drv", "ClosePrinter");
    return !TellIfMissing(entry) && Callable<decltype(&ClosePrinter)>(entry)(printer);
}

}  // extern "C"
