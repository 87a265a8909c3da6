// Start-up of the record that hands the shell down (actions/shell_link.h) and of the warning message box.
#ifndef PICTROVE_SHELL_LINK_SETUP_H
#define PICTROVE_SHELL_LINK_SETUP_H

#include <windows.h>

// Fills ShellLink with the module and the shell's procedures, and installs the message box that
// shows every warning (core/report.h); called once, first thing in WinMain, and by the test
// programs that run the program's dialogs in their own process.
void SetUpShellLink(HINSTANCE instance);

#endif
