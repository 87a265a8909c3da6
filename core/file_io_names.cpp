// Device names and target folders, from the text of a path alone.
#include "core/file_io_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Pure string work on paths, with no call that touches a disk. IsDeviceName tests a path's last
// component against this table, TargetFolder cuts the folder out of a target path, and
// ComposeTempName joins a numbered name to a folder through ComposeInFolder; IsOwnTempName
// recognises that pattern again. The functions that fill a caller's buffer leave it empty on
// failure if it has at least one byte.
const char* const DeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Where the last component starts: after the last separator, or after a drive "X:".
const char* LastComponent(const char* path)
{
    const char* start = path;
    // Without this step "C:NUL" would be cut at its colon and compared as "C".
    if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        start = path + 2;
    for (const char* at = start; *at; ++at)
        if (IsSeparator(*at))
            start = at + 1;
    return start;
}

// Only text is upper-cased, so name must be given in capitals; text needs no terminator at length.
bool SameName(const char* text, size_t length, const char* name)
{
    if (std::strlen(name) != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != name[i])
            return false;
    return true;
}

}  // namespace

bool IsDeviceName(const char* path)
{
    if (std::strncmp(path, "\\\\.\\", 4) == 0 || std::strncmp(path, "//./", 4) == 0)
        return true;
    const char* name = LastComponent(path);
    size_t length = std::strcspn(name, ".:");
    // The system ignores blanks before the extension: "NUL .txt" is the device too.
    while (length > 0 && name[length - 1] == ' ')
        --length;
    for (const char* device : DeviceNames)
        if (SameName(name, length, device))
            return true;
    // The length test keeps "COM10" out, and the digit range "COM0".
    if (length == 4 && (SameName(name, 3, "COM") || SameName(name, 3, "LPT")))
        return name[3] >= '1' && name[3] <= '9';
    return false;
}

bool TargetFolder(const char* path, char* folder, size_t size)
{
    if (size == 0)
        return false;
    folder[0] = '\0';
    const char* last = nullptr;
    for (const char* at = path; *at; ++at)
        if (IsSeparator(*at))
            last = at;
    int length;
    if (last == nullptr && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        // "C:x.bmp" lies in the current folder of drive C:.
        length = std::snprintf(folder, size, "%c:.", path[0]);
    else if (last == nullptr)
        length = std::snprintf(folder, size, ".");
    else if (last == path || (last == path + 2 && path[1] == ':'))
        // "\x.bmp" and "C:\x.bmp" lie in a root, which keeps its separator.
        length = std::snprintf(folder, size, "%.*s", static_cast<int>(last - path + 1), path);
    else
        length = std::snprintf(folder, size, "%.*s", static_cast<int>(last - path), path);
    // snprintf returns the full length without the terminator, so a length equal to size is
    // already a truncated folder.
    if (length < 0 || static_cast<size_t>(length) >= size) {
        folder[0] = '\0';
        return false;
    }
    return true;
}

bool ComposeInFolder(const char* folder, const char* name, char* out, size_t size)
{
    if (size == 0)
        return false;
    size_t length = std::strlen(folder);
    const char* separator = length > 0 && IsSeparator(folder[length - 1]) ? "" : "\\";
    int written = std::snprintf(out, size, "%s%s%s", folder, separator, name);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

int ComposeTempName(const char* folder, uint32_t number, size_t limit, char* name, size_t size)
{
    // Tries the longest name first: with a limit of 259 and a 248-character folder lacking a final
    // separator, four digits give 260 characters and three give 259, so 3 is returned.
    for (int digits = 4; digits >= 1; --digits) {
        char own[16];
        // Keeps the low digits: 0x12AB with three digits gives "ptv2AB.tmp".
        uint32_t mask = (1u << (4 * digits)) - 1;
        std::snprintf(own, sizeof own, "ptv%0*X.tmp", digits, static_cast<unsigned>(number & mask));
        if (ComposeInFolder(folder, own, name, size) && std::strlen(name) <= limit)
            return digits;
    }
    // The last attempt may have fitted the buffer yet exceeded limit, so its text must be wiped.
    if (size > 0)
        name[0] = '\0';
    return 0;
}

bool IsOwnTempName(const char* name)
{
    // A shorter name fails at its terminator, before name[3] is read.
    if (!SameName(name, 3, "PTV"))
        return false;
    size_t digits = 0;
    while (std::isxdigit(static_cast<unsigned char>(name[3 + digits])))
        ++digits;
    const char* rest = name + 3 + digits;
    // "ptv.tmp" and "ptv12345.tmp" fail on the digit count, and "ptv12.tmp.bak" on the rest.
    return digits >= 1 && digits <= 4 && SameName(rest, std::strlen(rest), ".TMP");
}
