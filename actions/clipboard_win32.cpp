// The clipboard calls of the copy action: opened by the main window, blocks in global memory under their formats.
#include "actions/clipboard_layer.h"

#include "actions/shell_link.h"

#include <windows.h>

namespace {

bool Open() { return OpenClipboard(ShellLink.mainWindow()) != FALSE; }
void Empty() { EmptyClipboard(); }
ClipboardBlock Obtain(uint32_t bytes) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes); }
uint8_t* Lock(ClipboardBlock block) { return static_cast<uint8_t*>(GlobalLock(static_cast<HGLOBAL>(block))); }
void Unlock(ClipboardBlock block) { GlobalUnlock(static_cast<HGLOBAL>(block)); }
void Release(ClipboardBlock block) { GlobalFree(static_cast<HGLOBAL>(block)); }

bool Set(ClipboardFormat format, ClipboardBlock block)
{
    // The name other programs know the PNG format by; every registration of it gives the same number.
    UINT id = format == ClipboardPng ? RegisterClipboardFormatA("PNG") : format == ClipboardDibV5 ? CF_DIBV5 : CF_DIB;
    return id != 0 && SetClipboardData(id, static_cast<HANDLE>(block)) != NULL;
}

void Close() { CloseClipboard(); }

}  // namespace

ClipboardLayerRecord ClipboardLayer = {Open, Empty, Obtain, Lock, Unlock, Release, Set, Close};
