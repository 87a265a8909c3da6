// The output-file layer on Win32: CreateFileW of a new temporary name, WriteFile, FlushFileBuffers, MoveFileExA.
#include "core/file_io.h"

#include <windows.h>

#include <cstring>

#include "core/file_io_names.h"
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

// A name has at most MAX_PATH UTF-16 units with its terminator.
const int PathLimit = MAX_PATH - 1;

// Temporary files of this program's own pattern (also the "ptvXXXX.tmp" of earlier versions) that
// a save cut off by a kill or a crash left in the folder go before the next save into it: those
// older than this process that no one has open (the removal of an open one fails).
void RemoveStaleTemps(const char* folder)
{
    FILETIME started, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &started, &exited, &kernel, &user))
        return;
    char pattern[FileTempNameSize];
    wchar_t widePattern[MAX_PATH];
    if (!ComposeInFolder(folder, "ptv*.tmp", pattern, sizeof pattern) || !ToWideText(pattern, widePattern, MAX_PATH))
        return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widePattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        char name[64], stale[FileTempNameSize];
        wchar_t wideStale[MAX_PATH];
        // The pattern also matches short names; the long name must be ours.
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0 &&
            FromWideText(found.cFileName, name, sizeof name) && IsOwnTempName(name) &&
            CompareFileTime(&found.ftLastWriteTime, &started) < 0 &&
            ComposeInFolder(folder, name, stale, sizeof stale) && ToWideText(stale, wideStale, MAX_PATH))
            DeleteFileW(wideStale);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A name of the pattern that the system creates only while no file has it (CREATE_NEW), with as
// few digits as keep it within the system's limit, so wherever the target's name fits: the wide
// calls count units, and a folder in UTF-8 may have more bytes than units.
OutputFile Win32CreateTemp(const char* folder, char* temp, uint32_t size)
{
    wchar_t wideFolder[MAX_PATH], wideTemp[MAX_PATH];
    if (!WideName(folder, wideFolder))
        return nullptr;
    RemoveStaleTemps(folder);
    const int folderUnits = lstrlenW(wideFolder);
    const size_t limit = folderUnits >= PathLimit ? 0 : std::strlen(folder) + size_t(PathLimit - folderUnits);
    // Starting somewhere of this process and moment, so that two writers seldom meet.
    const uint32_t start = (GetTickCount() * 2654435761u) ^ GetCurrentProcessId();
    const int digits = ComposeTempName(folder, start, limit, temp, size);
    if (digits == 0) {
        Failure = ERROR_FILENAME_EXCED_RANGE;
        return nullptr;
    }
    const uint32_t names = 1u << (4 * digits);
    for (uint32_t attempt = 0; attempt < names; ++attempt) {
        ComposeTempName(folder, start + attempt, limit, temp, size);
        if (!WideName(temp, wideTemp))
            break;
        HANDLE file = CreateFileW(wideTemp, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        Fail();
        // A missing folder, a drive that cannot be written, no right to create: the system's reason.
        if (Failure != ERROR_FILE_EXISTS && Failure != ERROR_ALREADY_EXISTS)
            break;
    }
    temp[0] = '\0';
    return nullptr;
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

bool Win32ReadOnly(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool Win32Move(const char* from, const char* to, bool replace)
{
    // Windows refuses to replace a read-only file; Wine does not, so the layer refuses it alike
    // (for a mark set while the file was being written).
    if (replace && Win32ReadOnly(to)) {
        Failure = ERROR_ACCESS_DENIED;
        return false;
    }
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
                             Win32Move, Win32Remove, Win32LastError, Win32IsTaken, Win32ReadOnly};
