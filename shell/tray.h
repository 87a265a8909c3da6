// The notification-area icon of the main window and the menu it shares with the main window.
#ifndef PICTROVE_TRAY_H
#define PICTROVE_TRAY_H

#include <windows.h>

// Both the icon's id and the message it sends to the main window.
enum { TrayIconId = 1025, TrayMessage = 1025 };

void AddTrayIcon(HWND mainWindow);
// The shell's broadcast after it has (re)started its taskbar, when the icon must be added again.
bool IsTaskbarCreated(UINT message);
void DeleteTrayIcon();
// The icon's tip (at most 63 characters), kept for the icon's next adding too.
void SetTrayTip(const char* tip);
// The icon's callback: mouseMessage is what the icon's lParam carries.
void OnTrayNotification(HWND mainWindow, UINT mouseMessage);
// WM_CONTEXTMENU: TrayMenu at the screen point packed in position.
void ShowTrayMenu(HWND mainWindow, LPARAM position);

#endif
