// A drive filled up to a chosen room, for the tests of what a full drive does.
#include "tests/wine/support/wine_support.h"

#include <vector>

namespace wt {

bool FillDrive(const std::string& drive, ULONGLONG room, ULONGLONG* freeBytes)
{
    const std::string filler = drive + "\\filler";
    HANDLE file = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Wine first writes a short count on a nearly full drive, and only the next call fails.
    std::vector<char> block(64 * 1024, 'f');
    DWORD written = 0;
    while (::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, NULL) && written > 0) {
    }
    LARGE_INTEGER back;
    back.QuadPart = -static_cast<LONGLONG>(room);
    SetFilePointerEx(file, back, NULL, FILE_END);
    SetEndOfFile(file);
    CloseHandle(file);
    ULARGE_INTEGER free, total, totalFree;
    if (!GetDiskFreeSpaceExA((drive + "\\").c_str(), &free, &total, &totalFree))
        return false;
    *freeBytes = free.QuadPart;
    return true;
}

}  // namespace wt
