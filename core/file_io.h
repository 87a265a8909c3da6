// A tiny output-file layer: create-or-truncate a file for unshared writing, write whole blocks, close.
#ifndef PICTROVE_FILE_IO_H
#define PICTROVE_FILE_IO_H

#include <cstdint>

// An open output file; null when it could not be opened.
typedef void* OutputFile;

struct FileLayerRecord {
    // Creates the file, replacing any file of that name; null on failure.
    OutputFile (*create)(const char* path);
    // Writes the whole block; returns the number of bytes written (less than asked on any failure).
    uint32_t (*write)(OutputFile file, const void* bytes, uint32_t count);
    void (*close)(OutputFile file);
};

// The platform's file layer (POSIX on the host, Win32 in the program). Tests may swap its procedures.
extern FileLayerRecord FileLayer;

#endif
