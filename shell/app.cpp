// Storage of the process-wide state declared in app.h.
#include "shell/app.h"

HMENU TrayMenu;
char HelpPath[PathTextSize + 16];
