// Storage of the process-wide state declared in app.h.
#include "shell/app.h"

HINSTANCE AppInstance;
OSVERSIONINFOA WindowsVersion;
UINT WheelRollMessage;
HMENU TrayMenu;
char HelpPath[MAX_PATH];
