// The save-file dialog behind Save As (GetSaveFileNameA in the program), and the name it proposes.
#ifndef PICTROVE_SAVE_DIALOG_H
#define PICTROVE_SAVE_DIALOG_H

#include <cstdint>

enum { SaveAsNameSize = 520 };

// The name last chosen in the dialog, proposed again next time; empty at start. It is not the
// sequential save's base name: a series never changes what Save As proposes.
extern char SaveAsName[SaveAsNameSize];

// True when a chosen name ends in ".png" (any case, trailing dots and blanks aside): Save As then
// writes a PNG file, and a bitmap for any other name.
bool NamesPngFile(const char* name);

// Runs the dialog on name (size bytes, its content proposed); false when cancelled or failing.
// The platform's dialog; tests may replace it.
extern bool (*RunSaveDialog)(char* name, uint32_t size);

#endif
