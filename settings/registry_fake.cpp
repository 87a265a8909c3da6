// The settings store bound to an in-memory hive that logs each call, for the host tests.
#include "settings/registry_fake.h"

#include "settings/settings.h"
#include "settings/settings_store.h"

#include <cctype>
#include <cstring>
#include <map>

// Keeps a registry in memory as nested maps, key path to value name to typed bytes, and offers it
// to the settings store through the RegistryApi table. The store's calls enter through that table:
// an open yields a handle number, and the other operations turn it back into a path and look the
// key up in the hive. The table's procedures record their arguments before anything can fail, so
// refused calls show in the log too. The functions for the tests work on the same static state
// without being logged. LoadSettings and its companions are defined here under the same names as
// in the Win32 binding, so a program can link only one of the two.
struct FakeValue {
    uint32_t type;
    std::vector<unsigned char> data;
};

// Registry names do not depend on case; the maps are keyed by the lower-case form.
typedef std::map<std::string, FakeValue> FakeKey;
static std::map<std::string, FakeKey> Hive;
static std::vector<std::string> Handles;   // handle n names Handles[n - 1]; "" once closed
static std::vector<bool> ReadingOnly;       // handle n was opened for reading only
static std::vector<FakeRegistryCall> Calls;
static bool OpensFail = false;
static bool ReadOnly = false;

static std::string Folded(const char* name)
{
    std::string folded(name);
    // tolower needs a non-negative argument, hence the cast for bytes above 127.
    for (char& c : folded)
        c = (char)std::tolower((unsigned char)c);
    return folded;
}

// The key behind an open handle, or null for a handle that is not open.
static FakeKey* KeyOf(RegistryKey handle)
{
    // Closing only empties an entry, so numbers are not reused and a stale handle is still
    // recognised until the next reset.
    if (handle == 0 || handle > Handles.size() || Handles[handle - 1].empty())
        return nullptr;
    return &Hive[Folded(Handles[handle - 1].c_str())];
}

static std::string PathOf(RegistryKey handle)
{
    if (handle == 0 || handle > Handles.size())
        return "";
    return Handles[handle - 1];
}

static void Log(FakeRegistryOp op, RegistryKey handle, const char* name, uint32_t type,
                uint32_t length)
{
    // The path is looked up at the time of the call, so a call through a closed handle is recorded
    // with an empty key.
    Calls.push_back({op, PathOf(handle), name ? name : "", type, length});
}

static RegistryKey FakeOpenKey(const char* path)
{
    Calls.push_back({FakeOpen, path, "", 0, 0});
    if (OpensFail || ReadOnly)
        return 0;
    Hive[Folded(path)];
    // Handles and ReadingOnly grow together, and the new size is the handle: the first open gives
    // 1, which leaves 0 free to mean failure.
    Handles.push_back(path);
    ReadingOnly.push_back(false);
    return Handles.size();
}

static RegistryKey FakeOpenKeyForReading(const char* path)
{
    Calls.push_back({FakeOpenForReading, path, "", 0, 0});
    // count, unlike the indexing in FakeOpenKey, creates nothing. ReadOnly is not consulted, since
    // such a key can still be read.
    if (OpensFail || Hive.count(Folded(path)) == 0)
        return 0;
    Handles.push_back(path);
    ReadingOnly.push_back(true);
    return Handles.size();
}

// Writes through a handle opened for reading are refused, as the real registry refuses them.
static bool Writable(RegistryKey handle)
{
    return handle != 0 && handle <= ReadingOnly.size() && !ReadingOnly[handle - 1];
}

// As the real registry does, a buffer too small gets as much as fits and the result says so.
static int32_t FakeQueryValue(RegistryKey handle, const char* name, void* data, uint32_t* size, uint32_t* type)
{
    Log(FakeQuery, handle, name, 0, *size);
    FakeKey* key = KeyOf(handle);
    if (key == nullptr)
        return 6;   // invalid handle
    FakeKey::iterator found = key->find(Folded(name));
    if (found == key->end())
        return RegistryNotFound;
    const std::vector<unsigned char>& stored = found->second.data;
    if (type != nullptr)
        *type = found->second.type;
    // The offered size must be saved before *size is overwritten. With 6 bytes stored and 4
    // offered, 4 are copied, *size becomes 6 and the result is RegistryMoreData; an exact fit is
    // RegistryOk.
    uint32_t offered = *size;
    *size = (uint32_t)stored.size();
    if (stored.size() > offered) {
        std::memcpy(data, stored.data(), offered);
        return RegistryMoreData;
    }
    if (!stored.empty())
        std::memcpy(data, stored.data(), stored.size());
    return RegistryOk;
}

static int32_t FakeSetValue(RegistryKey handle, const char* name, uint32_t type,
                            const void* data, uint32_t size)
{
    Log(FakeSet, handle, name, type, size);
    FakeKey* key = KeyOf(handle);
    if (key == nullptr)
        return 6;
    // Tested after KeyOf, because Writable does not notice a closed handle: that one must give 6,
    // not 5.
    if (!Writable(handle))
        return 5;   // access denied
    const unsigned char* bytes = (const unsigned char*)data;
    (*key)[Folded(name)] = {type, std::vector<unsigned char>(bytes, bytes + size)};
    return RegistryOk;
}

static int32_t FakeDeleteValue(RegistryKey handle, const char* name)
{
    Log(FakeDelete, handle, name, 0, 0);
    FakeKey* key = KeyOf(handle);
    if (key == nullptr)
        return 6;
    if (!Writable(handle))
        return 5;
    return key->erase(Folded(name)) ? RegistryOk : RegistryNotFound;
}

static void FakeCloseKey(RegistryKey handle)
{
    // Logged before the entry is emptied, while the path can still be found.
    Log(FakeClose, handle, nullptr, 0, 0);
    if (KeyOf(handle) != nullptr)
        Handles[handle - 1].clear();
}

// Filled by position, so the order must follow RegistryApi; the two open procedures have the same
// type, and swapping them would still compile.
const RegistryApi FakeRegistry = {
    FakeOpenKey, FakeOpenKeyForReading, FakeQueryValue, FakeSetValue, FakeDeleteValue, FakeCloseKey,
};

void FakeRegistryReset()
{
    Hive.clear();
    Handles.clear();
    ReadingOnly.clear();
    Calls.clear();
    OpensFail = false;
    ReadOnly = false;
}

void FakeRegistryFailOpens(bool fail)
{
    OpensFail = fail;
}

void FakeRegistryReadOnly(bool readOnly)
{
    // Handles already open for writing keep working, as Writable goes by how each was opened.
    ReadOnly = readOnly;
}

void FakeRegistryStore(const char* key, const char* name, uint32_t type, const void* data,
                       uint32_t length)
{
    const unsigned char* bytes = (const unsigned char*)data;
    Hive[Folded(key)][Folded(name)] = {type, std::vector<unsigned char>(bytes, bytes + length)};
}

bool FakeRegistryFetch(const char* key, const char* name, uint32_t* type,
                       std::vector<unsigned char>* data)
{
    // find rather than indexing, so that looking does not create the key and change what
    // FakeRegistryKeyExists answers.
    std::map<std::string, FakeKey>::iterator k = Hive.find(Folded(key));
    if (k == Hive.end())
        return false;
    FakeKey::iterator v = k->second.find(Folded(name));
    if (v == k->second.end())
        return false;
    *type = v->second.type;
    *data = v->second.data;
    return true;
}

bool FakeRegistryKeyExists(const char* key)
{
    return Hive.count(Folded(key)) != 0;
}

const std::vector<FakeRegistryCall>& FakeRegistryCalls()
{
    // This is the live log, not a copy: later calls append to it and a reset empties it.
    return Calls;
}

int FakeRegistryOpenHandles()
{
    int open = 0;
    for (const std::string& path : Handles)
        open += path.empty() ? 0 : 1;
    return open;
}

void LoadSettings()
{
    LoadSettingsFrom(FakeRegistry);
}

void SaveSettings()
{
    SaveSettingsTo(FakeRegistry, SaveAtExit);
}

void SaveRunningSettings()
{
    SaveSettingsTo(FakeRegistry, SaveWhileRunning);
}

void WriteInstanceValue(uint32_t window)
{
    WriteInstanceValueTo(FakeRegistry, window);
}

uint32_t ReadInstanceValue()
{
    return ReadInstanceValueFrom(FakeRegistry);
}
