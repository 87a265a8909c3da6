// Names of output targets: the folder a target's temporary file goes to, and the system's device names.
#ifndef PICTROVE_FILE_IO_NAMES_H
#define PICTROVE_FILE_IO_NAMES_H

#include <cstddef>

// True when the path names one of the system's devices rather than a file: its last component,
// up to the first '.' or ':' and without trailing blanks, is CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, CONIN$ or CONOUT$ in any case ("NUL", "C:\x\nul.bmp", "COM1 .txt"), or the path
// is in the device space "\\.\".
bool IsDeviceName(const char* path);

// The folder of a target path, where its temporary file is made: the text before its last '\'
// or '/' (the root when that text is empty or a bare drive "X:"), or the current folder ("." or
// "X:." after a drive) when the path has none. False (folder empty) when it would not fit size bytes.
bool TargetFolder(const char* path, char* folder, size_t size);

#endif
