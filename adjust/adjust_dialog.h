// The "Adjust image properties" dialog: zoom, crop and colour depth of the capture, with its image view.
#ifndef PICTROVE_ADJUST_DIALOG_H
#define PICTROVE_ADJUST_DIALOG_H

#include <windows.h>

// Dialog procedure of resource 108; ends with 1 for "OK" and 2 for "Cancel".
INT_PTR CALLBACK AdjustDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the dialog's class cursor and the current cursor to a system cursor (IDC_WAIT, IDC_ARROW).
void SetDialogCursor(HWND dialog, LPCSTR cursor);

#endif
