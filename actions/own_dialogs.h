// Whether a dialog or message box of the program is open: kept by the procedures every one of them is run through.
#ifndef PICTROVE_OWN_DIALOGS_H
#define PICTROVE_OWN_DIALOGS_H

#include <windows.h>

// True from the moment one of the program's modal dialogs or message boxes (the length dialogs,
// the file dialogs, the printer's properties, the adjust dialog, the warnings, the discard
// question, the hot-key message...) is asked for until it has ended; nested ones count each.
// A new capture would open over it and Quit would destroy its owner, so both wait meanwhile.
bool OwnDialogOpen();

// Brackets a dialog the caller runs through a system procedure of its own (a file dialog, the
// printer's properties): every Opened is followed by one Closed.
void OwnDialogOpened();
void OwnDialogClosed();

// MessageBoxA with the caption "Pictrove", counted while it is open.
int RunOwnMessageBox(HWND owner, const char* text, UINT type);
// DialogBoxParamA of the dialog resource `id` of this program, counted while it is open.
INT_PTR RunOwnDialog(int id, HWND owner, DLGPROC proc, LPARAM param);

#endif
