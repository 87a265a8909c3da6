// Fonts in the dialogs' face, for the texts the program sets apart (the bold title) or draws itself (the help pop-up).
#ifndef PICTROVE_DIALOG_FONT_H
#define PICTROVE_DIALOG_FONT_H

#include <windows.h>

// A font of the face the dialog's own font came out as: "MS Shell Dlg 2" is a name the system
// maps to its dialog face (Tahoma on Windows); asked for by that name, a bold weight is not
// always found. height and weight as for CreateFont.
HFONT CreateDialogFaceFont(HWND dialog, int height, int weight);

#endif
