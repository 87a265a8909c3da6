// Fuzz target: LoadSettings over registry values of any name, type and length, then a save and a second load.
#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "tests/fuzz/fuzz_input.h"

#include <cmath>

namespace {

// Every name the store reads, and one it never reads.
const char* const Names[] = {
    "Pictrove",   "AppPath",    "AdjWndWdt", "AdjWndHgt", "AdjWndMax", "OptDefCol", "OptAStart",
    "OptStMin",   "OptAHide",   "OptDefAct", "OptHotKey", "OptHtKyVal", "OptCapMode", "OptMon",
    "OptMonW",    "OptMonH",    "OptUnits",  "EdtPrgPath", "EdtTmpPath", "PrtSize",   "PrtZoom",
    "PrtPos",     "PrtNoClip",  "PrtMrgTop", "PrtMrgLft", "PrtMrgBtm", "PrtMrgRgt", "Unknown",
    "EdtFmt",   // added last: the index of every name before it stays as the seeds have it
    "OptAllMon",
    "OptMagnify", "OptPointer", "OptDelay", "OptDlyHtKy", "OptLstRgnX", "OptLstRgnY", "OptLstRgnW",
    "OptLstRgnH",
};
const size_t NameCount = sizeof Names / sizeof Names[0];
// Longer than a text field by far: every path for data that does not fit is taken.
const size_t ValueCapacity = 2048;

// A small registry of the settings key alone, without the allocations of the test hive, so that
// millions of inputs run in minutes. It answers as the real one does: a buffer too small gets
// RegistryMoreData and the size needed; a handle opened for reading refuses writes.
struct FuzzValue {
    bool present;
    uint32_t type;
    uint32_t size;
    unsigned char bytes[ValueCapacity];
};
FuzzValue Values[NameCount];
bool KeyExists, ReadOnly, OpensFail;
int OpenHandles;
enum { SettingsHandle = 1, ReadingHandle = 2, OtherHandle = 3 };

// The store passes the names of its own table, the same pointers every time: each is looked up by
// its text once, and by its address from then on (comparing texts costs most of a run otherwise).
const char* KnownNames[NameCount];
FuzzValue* KnownValues[NameCount];
size_t KnownCount;

size_t NextKnown;   // the store asks in the same order every time: the next name is tried first

FuzzValue* Find(const char* name)
{
    if (NextKnown < KnownCount && KnownNames[NextKnown] == name)
        return KnownValues[NextKnown++];
    for (size_t i = 0; i < KnownCount; i++) {
        if (KnownNames[i] == name) {
            NextKnown = i + 1;
            return KnownValues[i];
        }
    }
    for (size_t i = 0; i < NameCount; i++) {
        if (std::strcmp(Names[i], name) == 0) {
            if (KnownCount < NameCount) {
                KnownNames[KnownCount] = name;
                KnownValues[KnownCount++] = &Values[i];
            }
            return &Values[i];
        }
    }
    return nullptr;
}

RegistryKey Open(const char* path)
{
    if (OpensFail || ReadOnly)
        return 0;
    OpenHandles++;
    if (std::strcmp(path, SettingsKeyPath) != 0)
        return OtherHandle;   // the Run key: what is written there is not looked at
    KeyExists = true;
    return SettingsHandle;
}

RegistryKey OpenForReading(const char* path)
{
    if (OpensFail || !KeyExists || std::strcmp(path, SettingsKeyPath) != 0)
        return 0;
    OpenHandles++;
    return ReadingHandle;
}

int32_t Query(RegistryKey key, const char* name, void* data, uint32_t* size, uint32_t* type)
{
    FUZZ_CHECK(key == SettingsHandle || key == ReadingHandle);
    FuzzValue* value = Find(name);
    if (value == nullptr || !value->present)
        return RegistryNotFound;
    if (type != nullptr)
        *type = value->type;
    uint32_t offered = *size;
    *size = value->size;
    if (value->size > offered)
        return RegistryMoreData;
    std::memcpy(data, value->bytes, value->size);
    return RegistryOk;
}

int32_t Set(RegistryKey key, const char* name, uint32_t type, const void* data, uint32_t size)
{
    FUZZ_CHECK(key == SettingsHandle || key == ReadingHandle || key == OtherHandle);
    if (key == ReadingHandle)
        return 5;   // access denied
    if (key == OtherHandle)
        return RegistryOk;
    FuzzValue* value = Find(name);
    FUZZ_CHECK(value != nullptr && size <= ValueCapacity);
    value->present = true;
    value->type = type;
    value->size = size;
    std::memcpy(value->bytes, data, size);
    return RegistryOk;
}

int32_t Delete(RegistryKey key, const char*)
{
    FUZZ_CHECK(key == OtherHandle);
    return RegistryOk;
}

void Close(RegistryKey key)
{
    FUZZ_CHECK(key >= SettingsHandle && key <= OtherHandle);
    OpenHandles--;
}

const RegistryApi FuzzRegistry = {Open, OpenForReading, Query, Set, Delete, Close};

// A text field holds a terminator within its 260 bytes and nothing but zeros after it.
void CheckTextField(const char* field)
{
    static const char zeros[SettingsTextSize] = {0};
    const char* end = static_cast<const char*>(std::memchr(field, 0, SettingsTextSize));
    FUZZ_CHECK(end != nullptr);
    FUZZ_CHECK(std::memcmp(end, zeros, static_cast<size_t>(field + SettingsTextSize - end)) == 0);
}

bool UsableSize(float centimetres)
{
    return std::isfinite(centimetres) && centimetres > 0.0f;
}

}  // namespace

// Input: one byte of modes (bit 0 a key that refuses writing, bit 1 a key that cannot be opened
// at all, bit 2 every value stored as binary data instead of a DWORD), then values: a name index,
// a 16-bit length and that many bytes of data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in = {data, size};
    for (FuzzValue& value : Values)
        value.present = false;
    KeyExists = false;
    OpenHandles = 0;
    Settings = DefaultSettings;
    InstanceWindow = 0;
    uint8_t modes = in.Byte();
    while (in.size > 0) {
        FuzzValue& value = Values[in.Byte() % NameCount];
        size_t length = in.Byte();
        length |= static_cast<size_t>(in.Byte()) << 8;
        if (length > in.size)
            length = in.size;
        if (length > ValueCapacity)
            length = ValueCapacity;
        value.present = true;
        value.type = (modes & 4) != 0 ? RegistryTypeBinary : RegistryTypeDword;
        value.size = static_cast<uint32_t>(length);
        std::memcpy(value.bytes, in.data, length);
        in.data += length;
        in.size -= length;
        KeyExists = true;
    }
    ReadOnly = (modes & 1) != 0;
    OpensFail = (modes & 2) != 0;

    LoadSettingsFrom(FuzzRegistry);
    CheckTextField(Settings.AppPath);
    CheckTextField(Settings.EdtPrgPath);
    CheckTextField(Settings.EdtTmpPath);
    FUZZ_CHECK(UsableSize(Settings.OptMonW) && UsableSize(Settings.OptMonH));
    FUZZ_CHECK(Settings.EdtFmt == SaveFormatBitmap || Settings.EdtFmt == SaveFormatPng);
    float width = 0, height = 0;
    MonitorRowSize(Settings.OptMon, &width, &height);
    FUZZ_CHECK(UsableSize(width) && UsableSize(height));
    FUZZ_CHECK(Settings.OptAllMon == 0 || Settings.OptAllMon == 1);
    FUZZ_CHECK(Settings.OptDelay >= 0 && Settings.OptDelay <= DelaySecondsMax);
    FUZZ_CHECK((Settings.OptLstRgnW == 0) == (Settings.OptLstRgnH == 0));
    FUZZ_CHECK(Settings.OptLstRgnW >= 0 && Settings.OptLstRgnH >= 0);
    FUZZ_CHECK(SettingsReadOnly == ((modes & 3) != 0));
    FUZZ_CHECK(OpenHandles == 0);

    // What was loaded is what the next start finds after a save.
    const SettingsRecord loaded = Settings;
    const uint32_t window = InstanceWindow;
    SaveSettingsTo(FuzzRegistry, SaveWhileRunning);
    FUZZ_CHECK(InstanceWindow == window);
    Settings = DefaultSettings;
    InstanceWindow = 0;
    LoadSettingsFrom(FuzzRegistry);
    FUZZ_CHECK(std::memcmp(&loaded, &Settings, sizeof Settings) == 0);
    FUZZ_CHECK(InstanceWindow == window);
    FUZZ_CHECK(OpenHandles == 0);
    return 0;
}
