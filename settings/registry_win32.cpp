// The settings store bound to the real registry of the current user.
#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <windows.h>

// Adapts the Win32 registry functions to the RegistryApi table and runs the settings store on it.
// Each adapter casts the RegistryKey back to an HKEY and makes one registry call under the current
// user's hive. Types and results pass through untranslated, which holds only while the numbers
// asserted here agree. The functions at the end are the program's entry points; they choose the
// table and the kind of save.
static_assert(RegistryTypeSz == REG_SZ && RegistryTypeBinary == REG_BINARY &&
                  RegistryTypeDword == REG_DWORD,
              "value types are passed to the registry unchanged");
static_assert(RegistryOk == ERROR_SUCCESS && RegistryNotFound == ERROR_FILE_NOT_FOUND &&
                  RegistryMoreData == ERROR_MORE_DATA,
              "results are passed back unchanged");
static_assert(sizeof(RegistryKey) >= sizeof(HKEY), "a key handle fits a RegistryKey");

static RegistryKey Win32OpenKey(const char* path)
{
    // An array rather than a literal, because the class parameter is a pointer to non-const char.
    static char keyClass[] = "Pictrove";
    HKEY key = NULL;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, keyClass, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, NULL, &key, NULL) != ERROR_SUCCESS)
        return 0;
    return (RegistryKey)key;
}

static RegistryKey Win32OpenKeyForReading(const char* path)
{
    HKEY key = NULL;
    // Asks for KEY_READ alone, so a key that refuses the full access of Win32OpenKey may still
    // open here.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    return (RegistryKey)key;
}

static int32_t Win32QueryValue(RegistryKey key, const char* name, void* data, uint32_t* size, uint32_t* type)
{
    // DWORD and uint32_t are distinct types, so locals stand in for the caller's variables. For a
    // 6-byte value and a 4-byte buffer, length comes back as 6 with ERROR_MORE_DATA.
    DWORD length = *size;
    DWORD stored = 0;
    LONG result = RegQueryValueExA((HKEY)key, name, NULL, &stored, (BYTE*)data, &length);
    *size = length;
    if (type != NULL)
        *type = stored;
    return result;
}

static int32_t Win32SetValue(RegistryKey key, const char* name, uint32_t type, const void* data,
                             uint32_t size)
{
    // For a text, size must count the terminating zero.
    return RegSetValueExA((HKEY)key, name, 0, type, (const BYTE*)data, size);
}

static int32_t Win32DeleteValue(RegistryKey key, const char* name)
{
    return RegDeleteValueA((HKEY)key, name);
}

static void Win32CloseKey(RegistryKey key)
{
    RegCloseKey((HKEY)key);
}

// Positional, in the order of RegistryApi's members.
static const RegistryApi Win32Registry = {
    Win32OpenKey, Win32OpenKeyForReading, Win32QueryValue, Win32SetValue, Win32DeleteValue, Win32CloseKey,
};

void LoadSettings()
{
    LoadSettingsFrom(Win32Registry);
}

void SaveSettings()
{
    SaveSettingsTo(Win32Registry, SaveAtExit);
}

void SaveRunningSettings()
{
    SaveSettingsTo(Win32Registry, SaveWhileRunning);
}

void WriteInstanceValue(uint32_t window)
{
    WriteInstanceValueTo(Win32Registry, window);
}

uint32_t ReadInstanceValue()
{
    return ReadInstanceValueFrom(Win32Registry);
}
