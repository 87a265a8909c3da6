// The folder calls of the saves: the user's Pictures folder, whether a folder exists, making one.
#include "actions/folder_layer.h"

#include <windows.h>
#include <shlobj.h>

#include "core/wide_text.h"

namespace {

// Asked wide: the ANSI form gives back at most MAX_PATH bytes, fewer characters than a profile
// folder's name in UTF-8 may have.
bool Pictures(char* folder, uint32_t size)
{
    if (size == 0)
        return false;
    folder[0] = '\0';
    wchar_t wide[MAX_PATH] = L"";
    return SUCCEEDED(SHGetFolderPathW(NULL, CSIDL_MYPICTURES, NULL, SHGFP_TYPE_CURRENT, wide)) && wide[0] != L'\0' &&
           FromWideText(wide, folder, (int)size);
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
