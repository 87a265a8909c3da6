// The output-file layer on Win32: GetTempFileNameA, CreateFileA, WriteFile, FlushFileBuffers, MoveFileExA.
#include "core/file_io.h"

#include <windows.h>

namespace {

// The code of the layer's last failure, kept apart from GetLastError, which later calls reset.
DWORD Failure = 0;

bool Fail()
{
    Failure = GetLastError();
    return false;
}

// GetTempFileNameA writes up to MAX_PATH characters into temp, the caller's FileTempNameSize bytes.
static_assert(FileTempNameSize >= MAX_PATH, "a temporary file's name must fit its buffer");

OutputFile Win32CreateTemp(const char* folder, char* temp, uint32_t)
{
    // Creates an empty file of a fresh name in the folder (and fails for a missing folder).
    if (GetTempFileNameA(folder, "ptv", 0, temp) == 0) {
        Fail();
        // "Directory name invalid" is all it says of a folder that is not there; say that.
        if (Failure == ERROR_DIRECTORY && GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
            Failure = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    HANDLE file = CreateFileA(temp, GENERIC_WRITE, 0, NULL, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        Fail();
        DeleteFileA(temp);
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
