// The save-file dialog behind Save As (GetSaveFileNameA in the program), and the name it proposes.
#ifndef PICTROVE_SAVE_DIALOG_H
#define PICTROVE_SAVE_DIALOG_H

#include <cstdint>

#include "actions/sequential_name.h"

enum { SaveAsNameSize = SequentialNameSize };

// The name last chosen in the dialog, proposed again next time; empty at start. It is not the
// sequential save's base name: a series never changes what Save As proposes.
extern char SaveAsName[SaveAsNameSize];

// True when a chosen name ends in ".png" (any case, trailing dots and blanks aside): Save As then
// writes a PNG file, and a bitmap for any other name.
bool NamesPngFile(const char* name);

// Where the dialog opens, when the proposed name has no folder of its own, and which file type it
// shows first (also the extension given to a name typed without one under "All Files").
struct SaveDialogStart {
    char folder[SaveAsNameSize];   // "" leaves the folder to the platform
    bool png;                      // "PNG Files", else "Bitmap Files"
};

// Save As opens where the last save went and with its type: the last name chosen in it (whose
// folder it names); before one, the folder and type of the last numbered file; before that,
// `pictures` (the user's Pictures folder, "" for none) and the series' file type (SaveFormat).
void ChooseSaveDialogStart(const char* saveAsName, const char* sequentialName, const char* pictures, int32_t format,
                           SaveDialogStart* start);

// Runs the dialog on name (size bytes, its content proposed); false when cancelled or failing.
// The platform's dialog; tests may replace it.
extern bool (*RunSaveDialog)(char* name, uint32_t size, const SaveDialogStart& start);

#endif
