// The delayed capture's hot-key, timer and tray item on the main window.
#ifndef PICTROVE_DELAYED_H
#define PICTROVE_DELAYED_H

#include <windows.h>

enum { DelayHotKeyId = 112, CountdownTimerId = 3 };

// Registers the delayed capture's hot-key from OptDlyHtKy (none for 0). A refusal is told in the
// hot-key message when complain is set (a change on the Options page), silently otherwise.
bool RegisterDelayHotKey(bool complain);
// The same after a change on the Options page, where a refusal is told.
bool RegisterDelayHotKeyFromPage();

// The hot-key or the tray item: starts the countdown, or stops a running one.
void ToggleDelayedCapture(HWND mainWindow);
// Stops a running countdown; the main window comes back if it was showing when it began.
void CancelDelayedCapture(HWND mainWindow);
// The countdown's timer, once a second.
void OnCountdownTimer(HWND mainWindow);
// The tray menu's item, as the delay and the countdown now have it.
void UpdateDelayMenuItem(HMENU menu);

#endif
