// Names of output targets: the folder a target's temporary file goes to, and the system's device names.
#ifndef PICTROVE_FILE_IO_NAMES_H
#define PICTROVE_FILE_IO_NAMES_H

#include <cstddef>
#include <cstdint>

// True when the path names one of the system's devices rather than a file: its last component,
// up to the first '.' or ':' and without trailing blanks, is CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, CONIN$ or CONOUT$ in any case ("NUL", "C:\x\nul.bmp", "COM1 .txt"), or the path
// is in the device space "\\.\".
bool IsDeviceName(const char* path);

// The folder of a target path, where its temporary file is made: the text before its last '\'
// or '/' (the root when that text is empty or a bare drive "X:"), or the current folder ("." or
// "X:." after a drive) when the path has none. False (folder empty) when it would not fit size bytes.
bool TargetFolder(const char* path, char* folder, size_t size);

// folder + a separator (none after one that ends the folder) + name, into out; false (out empty)
// when it would not fit size bytes.
bool ComposeInFolder(const char* folder, const char* name, char* out, size_t size);

// A temporary file's full name in folder: "ptv", `number` in hexadecimal, ".tmp". As many digits
// (up to four, the low ones of number) as keep the whole name within `limit` characters, so the
// name fits wherever a target of eight characters or more fits. Gives the number of digits used
// (the count of distinct names is 16 to its power); 0 (name empty) when not even one fits.
int ComposeTempName(const char* folder, uint32_t number, size_t limit, char* name, size_t size);

// True for a file name of that pattern (1 to 4 hexadecimal digits, any case): the program's own
// temporary files, also those that older versions made.
bool IsOwnTempName(const char* name);

#endif
