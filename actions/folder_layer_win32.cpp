// The folder calls of the saves: the user's Pictures folder, whether a folder exists, making one.
#include "actions/folder_layer.h"

#include <windows.h>
#include <shlobj.h>

namespace {

bool Pictures(char* folder, uint32_t size)
{
    if (size < MAX_PATH)
        return false;
    folder[0] = '\0';
    return SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_MYPICTURES, NULL, SHGFP_TYPE_CURRENT, folder)) && folder[0] != '\0';
}

bool IsFolder(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

DWORD LastFailure = 0;

bool Create(const char* path)
{
    if (CreateDirectoryA(path, NULL))
        return true;
    LastFailure = GetLastError();
    return false;
}

uint32_t LastError()
{
    return LastFailure;
}

}  // namespace

FolderLayerRecord FolderLayer = {Pictures, IsFolder, Create, LastError};
