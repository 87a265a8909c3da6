// Process-wide state the entry point sets up for every area: module, Windows version, wheel message, tray menu, help file.
#ifndef PICTROVE_APP_H
#define PICTROVE_APP_H

#include <windows.h>

// The module instance handle, for loading resources and creating windows.
extern HINSTANCE AppInstance;
// Filled by GetVersionExA at start-up; the printer discovery reads dwPlatformId.
extern OSVERSIONINFOA WindowsVersion;
// Message number of "MSWHEEL_ROLLMSG", sent by mouse-wheel drivers.
extern UINT WheelRollMessage;
// The tray icon's menu, also the main window's context menu.
extern HMENU TrayMenu;
// Full name of the help file: AppPath, a backslash, "Manual.hlp".
extern char HelpPath[MAX_PATH];

// Kept in the main window's GWL_USERDATA; tells a live main window of this program from
// another window that a stale stored handle may now name.
const LONG InstanceTag = 0x50437476;

#endif
