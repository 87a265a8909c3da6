// The folders behind the saves: the user's Pictures folder and the making of a missing folder (SHGetFolderPathA, GetFileAttributesA and CreateDirectoryA in the program).
#ifndef PICTROVE_FOLDER_LAYER_H
#define PICTROVE_FOLDER_LAYER_H

#include <cstdint>

struct FolderLayerRecord {
    // The user's Pictures folder into folder (size bytes, at least 260); false when there is none.
    bool (*pictures)(char* folder, uint32_t size);
    // True when path names an existing folder.
    bool (*isFolder)(const char* path);
    // Makes the one folder path, whose parent exists; false on failure (see lastError).
    bool (*create)(const char* path);
    // The system's code of the last failed create.
    uint32_t (*lastError)();
};

// The platform's calls; tests may swap them.
extern FolderLayerRecord FolderLayer;

enum FolderResult {
    FolderThere = 0,     // it existed already
    FolderMade = 1,      // it, and every missing folder above it, was made
    FolderRefused = -1,  // a level could not be made; *error holds the system's code
};

// Makes folder with every missing level above it, from the top down. A drive ("C:"), the root
// ("\\", "C:\\") and a network share ("\\\\server\\share") are taken as there. Empty components
// (a doubled or trailing backslash) are passed over.
FolderResult EnsureFolder(const char* folder, uint32_t* error);

#endif
