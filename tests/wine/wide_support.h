// Helpers of the Wine-side tests of names in any script: UTF-8 and UTF-16, files, folders and registry texts by their wide names.
#ifndef PICTROVE_WIDE_SUPPORT_H
#define PICTROVE_WIDE_SUPPORT_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace widetest {

// The test programs run in Windows-1252: every name in another script goes through the wide calls.
std::wstring W(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

bool MakeFolderW(const std::wstring& path);
bool FileExistsW(const std::wstring& path);
bool FolderExistsW(const std::wstring& path);
// Until the file is there with a size that stays (not the empty file a dialog makes to test the name).
bool WaitFileW(const std::wstring& path, DWORD timeoutMs = 10000);
std::vector<uint8_t> ReadFileW(const std::wstring& path);
void WriteFileW(const std::wstring& path, const std::string& content);
// The names in a folder as the file system holds them, sorted; empty when it is absent.
std::vector<std::wstring> NamesIn(const std::wstring& folder);
void RemoveTreeW(const std::wstring& path);

// A REG_SZ value as UTF-16; "(none)" when it cannot be read.
std::wstring ReadTextW(HKEY root, const char* key, const char* name);
bool WriteTextW(HKEY root, const char* key, const char* name, const std::wstring& text);

}  // namespace widetest

#endif
