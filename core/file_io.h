// The platform's file calls behind every file the program writes: a temporary file, whole-block writes, the move into place.
#ifndef PICTROVE_FILE_IO_H
#define PICTROVE_FILE_IO_H

#include <cstdint>

#include "settings/text_size.h"

// An open output file; null when it could not be opened.
typedef void* OutputFile;

// Room for a temporary file's full name: the platform's limit is 260 UTF-16 units, which UTF-8
// can take three times as many bytes for.
enum { FileTempNameSize = 2 * PathTextSize };

struct FileLayerRecord {
    // Creates a new, empty file of a name no other file has in folder (ComposeTempName's pattern
    // on Win32, within the platform's 259 characters), opened for unshared writing, and puts its
    // full name into temp (size bytes); null on failure. The Win32 layer first removes from the
    // folder the stale temporary files of that pattern that a cut-off save left.
    OutputFile (*createTemp)(const char* folder, char* temp, uint32_t size);
    // True when the open file lies on a disk (not a device, pipe or console).
    bool (*onDisk)(OutputFile file);
    // Writes the whole block; returns the number of bytes written (less than asked on any failure).
    uint32_t (*write)(OutputFile file, const void* bytes, uint32_t count);
    // Pushes what was written to the disk; false when the system reports a failure.
    bool (*flush)(OutputFile file);
    void (*close)(OutputFile file);
    // Gives the file `from` the name `to`, replacing a file of that name only when replace is
    // set; false on failure (then `from` is still there).
    bool (*move)(const char* from, const char* to, bool replace);
    void (*remove)(const char* path);
    // The system's code of this layer's last failure (close and remove, which report nothing,
    // leave it as it was); whether a code says that the name is already taken.
    uint32_t (*lastError)();
    bool (*isTaken)(uint32_t code);
    // True when a file of that name exists and is marked read-only (which the system may not
    // enforce on a replacing move: Wine does not).
    bool (*readOnly)(const char* path);
};

// The platform's file layer (POSIX on the host, Win32 in the program). Tests may swap its procedures.
extern FileLayerRecord FileLayer;

#endif
