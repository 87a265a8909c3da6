// The platform calls of the editor hand-off: the temporary folder, what a path names, and starting the editor.
#include "actions/editor_layer.h"

#include <windows.h>
#include <shellapi.h>

namespace {

bool TempFolder(char* folder, uint32_t size)
{
    DWORD length = GetTempPathA(size, folder);
    // 0 is failure; a length of size or more means the folder did not fit.
    return length != 0 && length < size;
}

EditorPathKind PathKind(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return EditorPathMissing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EditorPathFolder : EditorPathFile;
}

bool Start(const char* program, const char* parameter)
{
    // The editor runs on its own; the program does not wait for it.
    HINSTANCE started = ShellExecuteA(NULL, NULL, program, parameter, NULL, SW_SHOW);
    return reinterpret_cast<UINT_PTR>(started) > 32;
}

bool StartVerb(const char* verb, const char* file)
{
    HINSTANCE started = ShellExecuteA(NULL, verb, file, NULL, NULL, SW_SHOW);
    return reinterpret_cast<UINT_PTR>(started) > 32;
}

}  // namespace

EditorLayerRecord EditorLayer = {TempFolder, PathKind, Start, StartVerb};
