// The output-file layer on Win32: GetTempFileNameW, CreateFileW, WriteFile, FlushFileBuffers, MoveFileExA.
#include "core/file_io.h"

#include <windows.h>

#include "core/wide_text.h"

namespace {

// The code of the layer's last failure, kept apart from GetLastError, which later calls reset.
DWORD Failure = 0;

bool Fail()
{
    Failure = GetLastError();
    return false;
}

// A name in the program's code page as the wide form; false (the failure noted) when it has
// more units than the system takes or is not of the code page.
bool WideName(const char* name, wchar_t* wide)
{
    if (ToWideText(name, wide, MAX_PATH))
        return true;
    Failure = GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ERROR_FILENAME_EXCED_RANGE : GetLastError();
    return false;
}

// The wide calls: GetTempFileNameA gives back at most MAX_PATH bytes, fewer characters than a
// folder in UTF-8 may have.
OutputFile Win32CreateTemp(const char* folder, char* temp, uint32_t size)
{
    wchar_t wideFolder[MAX_PATH], wideTemp[MAX_PATH];
    if (!WideName(folder, wideFolder))
        return nullptr;
    // Creates an empty file of a fresh name in the folder (and fails for a missing folder).
    if (GetTempFileNameW(wideFolder, L"ptv", 0, wideTemp) == 0) {
        Fail();
        // "Directory name invalid" is all it says of a folder that is not there; say that.
        if (Failure == ERROR_DIRECTORY && GetFileAttributesW(wideFolder) == INVALID_FILE_ATTRIBUTES)
            Failure = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    if (!FromWideText(wideTemp, temp, (int)size)) {
        Failure = ERROR_FILENAME_EXCED_RANGE;
        DeleteFileW(wideTemp);
        return nullptr;
    }
    HANDLE file = CreateFileW(wideTemp, GENERIC_WRITE, 0, NULL, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        Fail();
        DeleteFileW(wideTemp);
        return nullptr;
    }
    return file;
}

bool Win32OnDisk(OutputFile file)
{
    return GetFileType(static_cast<HANDLE>(file)) == FILE_TYPE_DISK;
}

uint32_t Win32Write(OutputFile file, const void* bytes, uint32_t count)
{
    const char* at = static_cast<const char*>(bytes);
    uint32_t done = 0;
    // A nearly full disk takes part of a block and reports success; the next call gives the reason.
    while (done < count) {
        DWORD written = 0;
        if (!WriteFile(static_cast<HANDLE>(file), at + done, count - done, &written, NULL)) {
            Fail();
            break;
        }
        if (written == 0) {
            Failure = ERROR_DISK_FULL;
            break;
        }
        done += written;
    }
    return done;
}

bool Win32Flush(OutputFile file)
{
    return FlushFileBuffers(static_cast<HANDLE>(file)) || Fail();
}

void Win32Close(OutputFile file)
{
    CloseHandle(static_cast<HANDLE>(file));
}

bool Win32Move(const char* from, const char* to, bool replace)
{
    DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExA(from, to, flags) || Fail();
}

void Win32Remove(const char* path)
{
    DeleteFileA(path);
}

uint32_t Win32LastError()
{
    return Failure;
}

bool Win32IsTaken(uint32_t code)
{
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
}


}  // namespace

FileLayerRecord FileLayer = {Win32CreateTemp, Win32OnDisk, Win32Write, Win32Flush, Win32Close,
                             Win32Move, Win32Remove, Win32LastError, Win32IsTaken};
