// Writing a file so that a failure never costs the old one: blocks go to a temporary file in the target's folder, moved into place when complete.
#ifndef PICTROVE_FILE_IO_WRITE_H
#define PICTROVE_FILE_IO_WRITE_H

#include <cstdint>

#include "core/file_io.h"

// What becomes of a file that already has the target's name.
enum FileTargetRule {
    FileReplaceTarget,  // replaced, in one step, by the complete new file
    FileKeepTarget,     // never touched: the write ends with FileTargetTaken instead
};

struct FileBlock {
    const void* bytes;
    uint32_t count;
};

// The result under FileKeepTarget when a file of the target's name exists by the time the new
// one is complete. Nothing is left behind; the caller may choose another name.
enum { FileTargetTaken = -1 };

// Why a file was not written, which decides what the user is told (core/report.h makes its text).
enum FileFailure {
    FileNoFailure,      // written, or nothing to write (no capture)
    FileNotCreated,     // "Couldn't create file:" and the system's reason
    FileWriteFailed,    // "Write error!" and the system's reason
    FileNameIsDevice,   // "Couldn't create file:" — the name is a device's
    FileNameTooLong,    // "Couldn't create file:" — no temporary name fits beside it
    FileImageNotPng,    // "Couldn't create file:" — the encoder takes no such image
    FilePngNoMemory,    // "Not enough memory to write the PNG file:"
    FileNoTempFolder,   // "Couldn't create file:" — the system has no folder for temporary files
    FileNameTaken,      // FileTargetTaken: nothing to tell, the caller tries another name
    FileTargetReadOnly, // "Couldn't create file:" — the file to be replaced is read-only (kept)
    FileFailureKinds    // how many kinds there are (keep it last); not a failure
};

// The outcome of writing one file: nothing is shown by the writers, the caller reports it.
struct FileResult {
    int32_t code;          // the writer's result number (see each writer)
    FileFailure failure;
    uint32_t systemError;  // the system's code of the failed step, for FileNotCreated,
                           // FileWriteFailed and FileNameTaken; 0 otherwise
    const char* path;      // the target as the caller named it
};

// Writes the blocks, in order, as the file `path`: first into a new temporary file in the
// target's folder, pushed to the disk, then moved to its name (see FileTargetRule). Codes:
//   0   written completely;
//   -2  the target is a device, or a read-only file that FileReplaceTarget would replace, or its
//       temporary file cannot be created, or the complete file cannot be put in its place
//       (FileNameIsDevice, FileTargetReadOnly, FileNameTooLong, FileNotCreated);
//   -3 - i  block i (0-based) was not written completely (FileWriteFailed); a failure to push the
//       data to the disk counts as the last block written short;
//   FileTargetTaken  as above (FileNameTaken, with the code of the refused move).
// On every failure the temporary file is removed and a file of the target's name is exactly as it was.
FileResult WriteFileBlocks(const char* path, const FileBlock* blocks, int count, FileTargetRule rule);

#endif
