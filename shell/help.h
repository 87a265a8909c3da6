// Windows Help for the main window and its pages: the finder on F1, a pop-up topic per control in help mode.
#ifndef PICTROVE_HELP_H
#define PICTROVE_HELP_H

#include <windows.h>

// The caption's help button was pressed: the next help request names a control.
void NoteContextHelpMode();
void OnHelpRequest(HWND mainWindow, const HELPINFO* request);
// Closes the help window, if Windows Help has one open for us.
void CloseHelp(HWND mainWindow);

#endif
