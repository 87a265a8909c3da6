// Process-wide state of the shell, set up by the entry point: tray menu, help file, the main window's tag.
#ifndef PICTROVE_APP_H
#define PICTROVE_APP_H

#include <windows.h>

#include "settings/text_size.h"

// The tray icon's menu, also the main window's context menu.
extern HMENU TrayMenu;
// Full name of the help file: AppPath, a backslash, "Manual.hlp"; room for the longest AppPath,
// so the name is never cut.
extern char HelpPath[PathTextSize + 16];

// Kept in the main window's GWL_USERDATA; tells a live main window of this program from
// another window that a stale stored handle may now name.
const LONG InstanceTag = 0x50437476;

#endif
