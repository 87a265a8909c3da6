// Names the next file of the numbered series: base name from EdtTmpPath, next free number.
#ifndef PICTROVE_SEQUENTIAL_NAME_H
#define PICTROVE_SEQUENTIAL_NAME_H

#include <cstddef>
#include <cstdint>

#include "settings/text_size.h"

// Longest composed name, terminator included: a folder and a base name of a setting's size
// each. The save dialog's buffer has the same size.
enum { SequentialNameSize = 2 * PathTextSize };

// Called once per directory entry that the listing found.
typedef void (*DirectoryVisitor)(const char* name, void* context);
// Lists the entries of folder whose names may belong to the series of base: at least every
// name that starts with base and ends with ".BMP" or ".PNG", letters compared without regard to case.
// Extra names are harmless; they are filtered again. A missing folder lists nothing.
typedef void (*DirectoryLister)(const char* folder, const char* base, DirectoryVisitor visit, void* context);

enum SequentialNameResult {
    SequentialNameOk = 0,
    SequentialNameNoBase = -1,       // EdtTmpPath empty, or nothing left of its last component
    SequentialNameTooLong = -2,      // the composed name would not fit SequentialNameSize
    SequentialNameExhausted = -3,    // the highest number in use cannot be followed
};

// The largest number the series can reach; numbers past it are refused rather than wrapped.
const long long SequentialNumberLimit = 999999999999999999LL;

// The extension of the numbered files of a SaveFormat: ".png", or ".BMP" for bitmaps (and for a
// value that is neither).
const char* SequentialExtension(int32_t format);

// EdtTmpPath's stand-in while it is empty: "<pictures>\Pictrove\shot" into out (size bytes).
// False, with out empty, when there is no Pictures folder or the path would not fit.
bool DefaultSequentialPath(const char* pictures, char* out, size_t size);

// The number that a directory entry carries for base, or -1 when the entry is not part of
// the series. A series holds both extensions, so a change of file type goes on counting where the
// other type stopped. Remainders of up to four characters are read like "%d" from the end of the base
// name ("shotABCD.BMP" is 0, "shot 12.BMP" is 12); longer ones count only when they are all
// digits, which lets the series run past 9999. Values above the limit read as the limit.
long long SequentialEntryNumber(const char* entry, const char* base);

// Splits EdtTmpPath into folder and base name: split at the last '\\', the base name cut at its
// last '.'; without a '\\' the folder is appPath. Returns false when the base name is empty.
bool SplitSequentialPath(const char* tmpPath, const char* appPath, char* folder, char* base, size_t size);

// Composes "%s\\%s%04d" and the extension with one more than the highest number in use in either
// type. out holds SequentialNameSize characters; it is left empty unless the result is
// SequentialNameOk.
SequentialNameResult ComposeSequentialName(const char* tmpPath, const char* appPath, const char* extension,
                                           DirectoryLister list, char* out);

// The message shown for a result other than SequentialNameOk.
const char* SequentialNameMessage(SequentialNameResult result);

#endif
