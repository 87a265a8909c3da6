// The global capture hot-key of the main window: its id and its message handler.
#ifndef PICTROVE_HOTKEY_H
#define PICTROVE_HOTKEY_H

#include <windows.h>

enum { CaptureHotKeyId = 111 };

// Any hot-key message: asks before a capture is lost, hides a shown main window, then opens or closes the overlay.
void OnCaptureHotKey(HWND mainWindow);

#endif
