// Help for the main window, its pages and dialogs: Windows Help when "Manual.hlp" is installed,
// otherwise the HTML manual in the browser (F1) and a control's own text in a pop-up (help mode).
#ifndef PICTROVE_HELP_H
#define PICTROVE_HELP_H

#include <windows.h>

// The caption's help button was pressed: the next help request names a control.
void NoteContextHelpMode();
void OnHelpRequest(HWND mainWindow, const HELPINFO* request);
// Closes the help window, if Windows Help has one open for us.
void CloseHelp(HWND mainWindow);

#endif
