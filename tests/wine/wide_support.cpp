// Helpers of the Wine-side tests of names in any script: conversions, files, folders and registry texts by wide names.
#include "tests/wine/wide_support.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/wine/support/wine_support.h"

namespace widetest {

std::wstring W(const std::string& utf8)
{
    wchar_t wide[2048] = L"";
    // The length -1 converts up to and including the terminating zero, so a zero inside the string
    // ends the text there.
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, 2048);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    // One UTF-16 unit takes at most 3 bytes of UTF-8, so 1365 units (4095 bytes and the zero) fit
    // whatever the script.
    char text[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    return text;
}

bool MakeFolderW(const std::wstring& path)
{
    // Only the last folder of the path is made; its parent must exist.
    return CreateDirectoryW(path.c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool FileExistsW(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExistsW(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test
    // an absent path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WaitFileW(const std::wstring& path, DWORD timeoutMs)
{
    // Not a name alone: the Save As dialog may create and delete an empty file of the chosen name
    // to test it, before the program moves its whole file in. Wait for a size that stays.
    DWORD last = INVALID_FILE_SIZE;
    return wt::WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
            return false;
        // Two successful polls in a row must see the same size other than zero: with 0, 0, 500,
        // 500 the fourth ends the wait.
        const bool steady = data.nFileSizeLow != 0 && data.nFileSizeLow == last;
        last = data.nFileSizeLow;
        return steady;
    }, timeoutMs);
}

std::vector<uint8_t> ReadFileW(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    // Sharing for reading only makes the open fail while another handle may write; the result is
    // then empty, as for an absent file.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, NULL));
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, NULL))
        read = 0;
    // Cuts the buffer to what was really read, so a failed read gives an empty result and not a
    // block of zeros.
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

void WriteFileW(const std::wstring& path, const std::string& content)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    // A fatal assertion returns from this function only, which must therefore be void; the caller
    // runs on unless it checks for the failure.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, content.data(), (DWORD)content.size(), &written, NULL);
    CloseHandle(file);
}

std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // RemoveTreeW relies on this: following "." or ".." would lead it back into the same
        // folder or up into the parent.
        if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
            names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveTreeW(const std::wstring& path)
{
    // NamesIn has collected the names and closed its search before the first deletion, so no open
    // search handle holds the folder when it is removed.
    for (const std::wstring& name : NamesIn(path)) {
        std::wstring inner = path + L"\\" + name;
        if (FolderExistsW(inner))
            RemoveTreeW(inner);
        else
            DeleteFileW(inner.c_str());
    }
    RemoveDirectoryW(path.c_str());
}

std::wstring ReadTextW(HKEY root, const char* key, const char* name)
{
    wchar_t text[1024] = L"";
    // Keeps the last unit out of reach: 2048 - 2 = 2046 bytes, so a value stored without its zero
    // still ends at the buffer's own. A longer value fails the query and reads as "(none)".
    DWORD size = sizeof text - sizeof(wchar_t);
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &opened))
        return L"(none)";
    if (RegQueryValueExW(opened, W(name).c_str(), NULL, NULL, reinterpret_cast<BYTE*>(text), &size))
        lstrcpyW(text, L"(none)");
    RegCloseKey(opened);
    return text;
}

bool WriteTextW(HKEY root, const char* key, const char* name, const std::wstring& text)
{
    HKEY opened;
    if (RegCreateKeyExA(root, key, 0, NULL, 0, KEY_SET_VALUE, NULL, &opened, NULL))
        return false;
    // The size is in bytes and counts the terminating zero: "ab" gives (2 + 1) * 2 = 6.
    LONG result = RegSetValueExW(opened, W(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return result == ERROR_SUCCESS;
}

}  // namespace widetest
