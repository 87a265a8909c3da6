// The global capture hot-key of the main window: its id and its message handler.
#ifndef PICTROVE_HOTKEY_H
#define PICTROVE_HOTKEY_H

#include <windows.h>

enum { CaptureHotKeyId = 111 };

// Posted to the main window when Print Screen is the hot-key but the Snipping Tool or another
// program takes it; wParam holds the PrintScreenClaim.
enum { PrintScreenQuestionMessage = WM_APP + 2 };

// Says why Print Screen does not reach Pictrove and offers to give it the key (the Snipping Tool's
// setting turned off) or to choose another one on the Options page.
void AskAboutPrintScreen(HWND mainWindow, int claim);

// Any hot-key message: asks before a capture is lost, hides a shown main window, then opens or closes the overlay.
void OnCaptureHotKey(HWND mainWindow);

#endif
