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

namespace {

// Each entry point is looked up at its first call and kept: nothing unloads the library.
template <typename Proc>
Proc LibraryEntry(const char* library, const char* name)
{
    HMODULE module = LoadLibraryA(library);
    return module != 0 ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name))) : 0;
}

}  // namespace

void LoadPrinterLibrary()
{
    LoadLibraryA("winspool.drv");
}

extern "C" {

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA dialog)
{
    static const auto entry = LibraryEntry<decltype(&GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
    return entry != 0 && entry(dialog);
}

BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA dialog)
{
    static const auto entry = LibraryEntry<decltype(&GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA");
    return entry != 0 && entry(dialog);
}

BOOL WINAPI EnumPrintersA(DWORD flags, LPSTR name, DWORD level, LPBYTE records, DWORD size, LPDWORD needed,
                          LPDWORD returned)
{
    static const auto entry = LibraryEntry<decltype(&EnumPrintersA)>("winspool.drv", "EnumPrintersA");
    return entry != 0 && entry(flags, name, level, records, size, needed, returned);
}

BOOL WINAPI OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults)
{
    static const auto entry = LibraryEntry<decltype(&OpenPrinterA)>("winspool.drv", "OpenPrinterA");
    return entry != 0 && entry(name, printer, defaults);
}

BOOL WINAPI PrinterProperties(HWND owner, HANDLE printer)
{
    static const auto entry = LibraryEntry<decltype(&PrinterProperties)>("winspool.drv", "PrinterProperties");
    return entry != 0 && entry(owner, printer);
}

BOOL WINAPI ClosePrinter(HANDLE printer)
{
    static const auto entry = LibraryEntry<decltype(&ClosePrinter)>("winspool.drv", "ClosePrinter");
    return entry != 0 && entry(printer);
}

}  // extern "C"
