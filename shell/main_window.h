// The main window: its handle, its dialog procedure, the hot-key and discard question it serves, and its command button.
#ifndef PICTROVE_MAIN_WINDOW_H
#define PICTROVE_MAIN_WINDOW_H

#include <windows.h>

// The main window, from InstanceWindow (kept there as a 32-bit value).
HWND MainWindowHandle();

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterCaptureHotKey();
bool ConfirmDiscardCapture();
// True while something works on the capture or asks about it: a print job, a running action, or
// any dialog or message box of the program (actions/own_dialogs.h: the adjust dialog, an action's Save
// As dialog or message, the discard question...). A new capture would open over it (and take it
// into the picture) and Quit would destroy its owner, so both wait until it has ended.
bool CaptureInUse();

// Sets the caption of the main window's command button (control 1002).
void SetCommandButtonCaption(const char* caption);

#endif
