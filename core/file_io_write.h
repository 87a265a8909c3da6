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
// one is complete. Nothing is shown and nothing is left behind; the caller may choose another name.
// FileLayer.lastError() then holds the system's code of the refused move, for the caller's message.
enum { FileTargetTaken = -1 };

// Writes the blocks, in order, as the file `path`: first into a new temporary file in the
// target's folder, pushed to the disk, then moved to its name (see FileTargetRule). Results:
//   0   written completely;
//   -2  the target is a device, or its temporary file cannot be created, or the complete file
//       cannot be put in its place ("Couldn't create file:");
//   -3 - i  block i (0-based) was not written completely ("Write error!"); a failure to push the
//       data to the disk counts as the last block written short;
//   FileTargetTaken  as above.
// Each message names the path and, on the line after it, the system's reason. On every failure
// the temporary file is removed and a file of the target's name is exactly as it was.
int32_t WriteFileBlocks(const char* path, const FileBlock* blocks, int count, FileTargetRule rule);

// Shows "<headline>\n<path>\n<the system's text for code>", the form of every file failure.
void ShowFileFailure(const char* headline, const char* path, uint32_t code);

extern const char FileNotCreatedHeadline[];  // "Couldn't create file:"
extern const char FileWriteErrorHeadline[];  // "Write error!"

#endif
