// The output-file layer on Win32: CreateFileA, WriteFile, CloseHandle.
#include "core/file_io.h"

#include <windows.h>

static OutputFile Win32Create(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    return file;
}

static uint32_t Win32Write(OutputFile file, const void* bytes, uint32_t count)
{
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(file), bytes, count, &written, NULL))
        return 0;
    return written;
}

static void Win32Close(OutputFile file)
{
    CloseHandle(static_cast<HANDLE>(file));
}

FileLayerRecord FileLayer = {Win32Create, Win32Write, Win32Close};
