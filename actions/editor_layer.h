// The platform calls behind the editor hand-off (GetTempPathA, GetFileAttributesA and ShellExecuteA in the program).
#ifndef PICTROVE_EDITOR_LAYER_H
#define PICTROVE_EDITOR_LAYER_H

#include <cstdint>

#include "actions/editor_path.h"

struct EditorLayerRecord {
    // The temporary folder, ending in '\', into folder (size bytes); false when there is none.
    bool (*tempFolder)(char* folder, uint32_t size);
    // What the file system holds under path: nothing, a folder or a file.
    EditorPathKind (*pathKind)(const char* path);
    // Starts program with parameter as its one parameter string, without waiting; false when
    // the program could not be started.
    bool (*start)(const char* program, const char* parameter);
    // Hands file to the program the system has for verb ("edit", "open") and the file's type,
    // without waiting; false when there is none or it could not be started.
    bool (*startVerb)(const char* verb, const char* file);
};

// The platform's calls; tests may swap them.
extern EditorLayerRecord EditorLayer;

#endif
