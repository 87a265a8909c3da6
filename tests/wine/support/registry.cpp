// Reading and writing registry values as stored (type, bytes, length) for Wine-side tests.
#include "tests/wine/support/wine_support.h"

#include <aclapi.h>

#include <cstring>

namespace wt {

// Registry access for the tests, plus ways to put the settings key into awkward states. ReadValue
// returns raw bytes in a RegValue, whose Dword, Float and Text interpret them on request without
// looking at the stored type, while the three typed writers all go through Write. Handles are
// closed within the call that opened them, except LockedKey, which LockSettingsKey keeps until
// UnlockSettingsKey restores access. DeleteSettings unlocks before deleting, so it leads back from
// a locked key as well as from a link.
const char* const SettingsKey = "Software\\Talvenor\\Pictrove";
const char* const RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

DWORD RegValue::Dword() const {
    if (data.size() < 4) return 0;
    // The bytes 2C 01 00 00 give 0x2C + 0x100 = 300. The top byte becomes a DWORD before its
    // shift, since as a promoted int a value from 0x80 up would run into the sign bit.
    return data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
}

float RegValue::Float() const {
    float value = 0;
    if (data.size() >= 4) memcpy(&value, data.data(), 4);
    return value;
}

std::string RegValue::Text() const {
    std::string text(data.begin(), data.end());
    // Stored strings usually carry their terminator, which must not end up in the result; data
    // without a zero byte is returned whole.
    size_t end = text.find('\0');
    return end == std::string::npos ? text : text.substr(0, end);
}

RegValue ReadValue(HKEY root, const char* key, const char* name) {
    RegValue value;
    HKEY handle;
    if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    // The first query fetches only the length. If the value grows before the second, that one
    // fails and the value counts as not found.
    if (RegQueryValueExA(handle, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.data.resize(size);
        DWORD got = size;
        // An empty value has no buffer to pass, yet still counts as found, with no data.
        if (RegQueryValueExA(handle, name, nullptr, &value.type, size ? value.data.data() : nullptr, &got) ==
            ERROR_SUCCESS) {
            value.found = true;
            value.data.resize(got);
        }
    }
    RegCloseKey(handle);
    // A failed second query leaves the type and a sized buffer behind; the reset makes every
    // failure look the same.
    if (!value.found) value = RegValue();
    return value;
}

std::vector<std::string> ValueNames(HKEY root, const char* key) {
    std::vector<std::string> names;
    HKEY handle;
    if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        // Set anew on each turn, because the call replaces the buffer size with the length of the
        // name it returned.
        DWORD length = sizeof name;
        if (RegEnumValueA(handle, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.push_back(name);
    }
    RegCloseKey(handle);
    return names;
}

bool KeyExists(HKEY root, const char* key) {
    HKEY handle;
    if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

// Creates the key when it is absent, so a test can write settings straight after DeleteSettings.
static bool Write(HKEY root, const char* key, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY handle;
    if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(handle, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

bool WriteDword(HKEY root, const char* key, const char* name, DWORD value) {
    return Write(root, key, name, REG_DWORD, &value, sizeof value);
}

bool WriteString(HKEY root, const char* key, const char* name, const char* text) {
    // The terminator is stored too: "ab" takes 3 bytes.
    return Write(root, key, name, REG_SZ, text, static_cast<DWORD>(strlen(text) + 1));
}

bool WriteBinary(HKEY root, const char* key, const char* name, const void* data, DWORD size) {
    return Write(root, key, name, REG_BINARY, data, size);
}

// A handle with full access to the locked settings key, taken before the lock: access is checked
// when a key is opened, so this one can still give the key its access back.
static HKEY LockedKey = nullptr;

static void UnlockSettingsKey() {
    if (!LockedKey) return;
    SECURITY_DESCRIPTOR open;
    InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&open, FALSE, nullptr, FALSE);   // no list: nothing is refused
    RegSetKeySecurity(LockedKey, DACL_SECURITY_INFORMATION, &open);
    RegCloseKey(LockedKey);
    // Cleared so that a further call does nothing instead of using a closed handle.
    LockedKey = nullptr;
}

bool LockSettingsKey() {
    // An earlier lock would refuse the full access asked for next, and its handle would be
    // overwritten and lost.
    UnlockSettingsKey();
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &LockedKey,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The list is built from this entry alone, with no old list merged in. What a list does not
    // grant is refused, so writing needs no entry of its own to be denied.
    EXPLICIT_ACCESSA readOnly = {};
    readOnly.grfAccessPermissions = KEY_READ;
    readOnly.grfAccessMode = SET_ACCESS;
    readOnly.grfInheritance = NO_INHERITANCE;
    readOnly.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    readOnly.Trustee.ptstrName = const_cast<char*>("EVERYONE");
    PACL list = nullptr;
    if (SetEntriesInAclA(1, &readOnly, nullptr, &list) != ERROR_SUCCESS) return false;
    SECURITY_DESCRIPTOR locked;
    InitializeSecurityDescriptor(&locked, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&locked, TRUE, list, FALSE);
    // PROTECTED keeps inheritable entries of the parent key out, which could otherwise grant
    // writing again. The descriptor only points to the list, so the list is freed after this call.
    LONG result = RegSetKeySecurity(LockedKey, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                    &locked);
    LocalFree(list);
    return result == ERROR_SUCCESS;
}

bool MakeSettingsKeyADanglingLink() {
    // Clears the way, since a link can only be made where no key exists yet.
    DeleteSettings();
    // The parent first, lasting: under a volatile parent no lasting key could be made later.
    HKEY parent;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Talvenor", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent,
                        nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(parent);
    HKEY link;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &link, nullptr) != ERROR_SUCCESS)
        return false;
    const WCHAR target[] = L"\\Registry\\User\\NoSuchUser\\Nowhere";
    // A link's target is stored without a terminator: 33 characters are 66 bytes, while the array
    // takes 68.
    LONG result = RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target),
                                 sizeof target - sizeof(WCHAR));
    RegCloseKey(link);
    return result == ERROR_SUCCESS;
}

void DeleteSettings() {
    // Has to come first, as the read-only list would refuse the deletion below.
    UnlockSettingsKey();
    // The settings key has no subkeys, so RegDeleteKeyA removes it whole.
    RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey);
    // A link is not followed when opened as itself, and deleting that handle removes the link.
    HKEY link;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey, REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS, &link) == ERROR_SUCCESS) {
        RegDeleteKeyA(link, "");
        RegCloseKey(link);
    }
    // Other programs keep their entries in this key too, so only the one value goes and the key
    // stays.
    HKEY run;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        RegDeleteValueA(run, "Pictrove");
        RegCloseKey(run);
    }
}

}  // namespace wt
