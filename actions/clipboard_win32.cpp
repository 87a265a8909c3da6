// The clipboard calls of the copy action: opened by the main window, one CF_DIB block in global memory.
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
bool SetBitmap(ClipboardBlock block) { return SetClipboardData(CF_DIB, static_cast<HANDLE>(block)) != NULL; }
void Close() { CloseClipboard(); }

}  // namespace

ClipboardLayerRecord ClipboardLayer = {Open, Empty, Obtain, Lock, Unlock, Release, SetBitmap, Close};
