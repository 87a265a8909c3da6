// Reads and writes the settings record, the instance value and the automatic-start entry.
#include "settings/settings_store.h"

#include "settings/text_size.h"
#include "settings/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char SettingsKeyPath[] = "Software\\Talvenor\\Pictrove";
const char RunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char ProgramValueName[] = "Pictrove";

bool SettingsReadOnly = false;

// A flag is 0 or 1 and nothing else: any other value, type or size reads as its default.
enum FieldKind { FieldInt, FieldFloat, FieldText, FieldFlag };

struct StoredField {
    const char* name;
    FieldKind kind;
    void* field;
};

// Load order; the save writes the same list without AppPath, which is never written.
static const StoredField StoredFields[] = {
    {"AppPath", FieldText, Settings.AppPath},
    {"AdjWndWdt", FieldInt, &Settings.AdjWndWdt},
    {"AdjWndHgt", FieldInt, &Settings.AdjWndHgt},
    {"AdjWndMax", FieldInt, &Settings.AdjWndMax},
    {"OptDefCol", FieldInt, &Settings.OptDefCol},
    {"OptAStart", FieldInt, &Settings.OptAStart},
    {"OptStMin", FieldInt, &Settings.OptStMin},
    {"OptAHide", FieldInt, &Settings.OptAHide},
    {"OptDefAct", FieldInt, &Settings.OptDefAct},
    {"OptHotKey", FieldInt, &Settings.OptHotKey},
    {"OptHtKyVal", FieldInt, &Settings.OptHtKyVal},
    {"OptCapMode", FieldInt, &Settings.OptCapMode},
    {"OptAllMon", FieldFlag, &Settings.OptAllMon},
    {"OptMon", FieldInt, &Settings.OptMon},
    {"OptMonW", FieldFloat, &Settings.OptMonW},
    {"OptMonH", FieldFloat, &Settings.OptMonH},
    {"OptUnits", FieldInt, &Settings.OptUnits},
    {"EdtPrgPath", FieldText, Settings.EdtPrgPath},
    {"EdtTmpPath", FieldText, Settings.EdtTmpPath},
    {"EdtFmt", FieldInt, &Settings.EdtFmt},
    {"PrtSize", FieldInt, &Settings.PrtSize},
    {"PrtZoom", FieldInt, &Settings.PrtZoom},
    {"PrtPos", FieldInt, &Settings.PrtPos},
    {"PrtNoClip", FieldInt, &Settings.PrtNoClip},
    {"PrtMrgTop", FieldFloat, &Settings.PrtMrgTop},
    {"PrtMrgLft", FieldFloat, &Settings.PrtMrgLft},
    {"PrtMrgBtm", FieldFloat, &Settings.PrtMrgBtm},
    {"PrtMrgRgt", FieldFloat, &Settings.PrtMrgRgt},
};

// Values that the program's older versions never wrote: each is read only when it is a REG_DWORD
// of four bytes within its range, and is the default otherwise, so the next save writes a sound
// value over whatever was there. Read after, and written after, the table above.
static bool FitsFlag(int32_t value) { return value == 0 || value == 1; }
static bool FitsDelay(int32_t value) { return value >= 0 && value <= DelaySecondsMax; }
// The hot-key control's encoding: a virtual key in bits 0-7, the flags 0x01-0x08 in bits 8-11.
static bool FitsHotKey(int32_t value) { return value >= 0 && value <= 0x0FFF; }
static bool FitsCoordinate(int32_t value)
{
    return value >= -LastRegionCoordinateLimit && value <= LastRegionCoordinateLimit;
}
static bool FitsExtent(int32_t value) { return value >= 0 && value <= LastRegionCoordinateLimit; }

struct CheckedField {
    const char* name;
    int32_t SettingsRecord::*member;
    bool (*fits)(int32_t);
    bool lastRegion;   // one of the four numbers of the last region
};

static const CheckedField CheckedFields[] = {
    {"OptMagnify", &SettingsRecord::OptMagnify, FitsFlag, false},
    {"OptPointer", &SettingsRecord::OptPointer, FitsFlag, false},
    {"OptDelay", &SettingsRecord::OptDelay, FitsDelay, false},
    {"OptDlyHtKy", &SettingsRecord::OptDlyHtKy, FitsHotKey, false},
    {"OptLstRgnX", &SettingsRecord::OptLstRgnX, FitsCoordinate, true},
    {"OptLstRgnY", &SettingsRecord::OptLstRgnY, FitsCoordinate, true},
    {"OptLstRgnW", &SettingsRecord::OptLstRgnW, FitsExtent, true},
    {"OptLstRgnH", &SettingsRecord::OptLstRgnH, FitsExtent, true},
};

// Integer and float fields are four bytes in the registry, least significant first.
static uint32_t FromLittleEndian(const unsigned char bytes[4])
{
    return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
           (uint32_t)bytes[3] << 24;
}

static void ToLittleEndian(uint32_t value, unsigned char bytes[4])
{
    bytes[0] = (unsigned char)value;
    bytes[1] = (unsigned char)(value >> 8);
    bytes[2] = (unsigned char)(value >> 16);
    bytes[3] = (unsigned char)(value >> 24);
}

// Length of a text that may lack its terminator, looking at no more than limit bytes.
static size_t BoundedLength(const char* text, size_t limit)
{
    size_t length = 0;
    while (length < limit && text[length] != '\0')
        length++;
    return length;
}

// What a read found: no such value, one that does not fit its field (left as it was), or one
// taken into the field.
enum LoadOutcome { ValueAbsent, ValueUnfit, ValueTaken };

// A four-byte value of any type fills the field as it stands; data of any other size (or a
// failed read, whose buffer may hold anything) leaves the field as it was.
static LoadOutcome LoadWord(const RegistryApi& registry, RegistryKey key, const char* name, void* field)
{
    unsigned char scratch[4];
    uint32_t size = sizeof scratch;
    int32_t result = registry.queryValue(key, name, scratch, &size, nullptr);
    if (result != RegistryOk || size != sizeof scratch)
        return result == RegistryOk || result == RegistryMoreData ? ValueUnfit : ValueAbsent;
    uint32_t bits = FromLittleEndian(scratch);
    std::memcpy(field, &bits, sizeof bits);
    return ValueTaken;
}

// The default of a field of Settings: the same field of DefaultSettings.
static int32_t DefaultOf(const void* field)
{
    const size_t offset = (size_t)((const char*)field - (const char*)&Settings);
    int32_t value;
    std::memcpy(&value, (const char*)&DefaultSettings + offset, sizeof value);
    return value;
}

// A newer value than the rest, held to what the program writes: a DWORD of 0 or 1. Anything else
// (another type, size or number, a failed read) leaves the default, which the next save writes.
static LoadOutcome LoadFlag(const RegistryApi& registry, RegistryKey key, const char* name, int32_t* field)
{
    unsigned char scratch[4];
    uint32_t size = sizeof scratch;
    uint32_t type = 0;
    *field = DefaultOf(field);
    int32_t result = registry.queryValue(key, name, scratch, &size, &type);
    if (result != RegistryOk && result != RegistryMoreData)
        return ValueAbsent;
    uint32_t value = FromLittleEndian(scratch);
    if (result != RegistryOk || size != sizeof scratch || type != RegistryTypeDword || value > 1)
        return ValueUnfit;
    *field = int32_t(value);
    return ValueTaken;
}

// The field always ends up zero-terminated and zero after the terminator, whatever the data
// held. Data longer than the field (typed into the registry by hand, or by another program) is
// read whole and its start kept: dropping it would let the next save write "" over it.
static LoadOutcome LoadText(const RegistryApi& registry, RegistryKey key, const char* name, char* field)
{
    char scratch[SettingsTextSize];
    uint32_t size = sizeof scratch;
    int32_t result = registry.queryValue(key, name, scratch, &size, nullptr);
    const char* data = scratch;
    char* whole = nullptr;
    // The value may grow between the calls; a few attempts are plenty for a settings key.
    for (int attempt = 0; result == RegistryMoreData && attempt < 3; attempt++) {
        std::free(whole);
        whole = static_cast<char*>(std::malloc(size));
        if (whole == nullptr)
            return ValueUnfit;
        result = registry.queryValue(key, name, whole, &size, nullptr);
        data = whole;
    }
    if (result == RegistryOk) {
        size_t length = BoundedLength(data, size < size_t(SettingsTextSize) ? size : size_t(SettingsTextSize));
        length = Utf8CutBefore(data, length, SettingsTextSize - 1);   // never half a character
        std::memset(field, 0, SettingsTextSize);
        std::memcpy(field, data, length);
    }
    std::free(whole);
    if (result == RegistryOk)
        return ValueTaken;
    return result == RegistryMoreData ? ValueUnfit : ValueAbsent;
}

// Returns false when a value is there but unfit (the field then holds its default); an absent
// value gives the default too, and counts as fit.
static bool LoadChecked(const RegistryApi& registry, RegistryKey key, const CheckedField& checked)
{
    Settings.*checked.member = DefaultSettings.*checked.member;
    unsigned char scratch[4];
    uint32_t size = sizeof scratch;
    uint32_t type = 0;
    int32_t result = registry.queryValue(key, checked.name, scratch, &size, &type);
    if (result == RegistryNotFound)
        return true;
    if (result != RegistryOk || size != sizeof scratch || type != RegistryTypeDword)
        return false;
    int32_t value = (int32_t)FromLittleEndian(scratch);
    if (!checked.fits(value))
        return false;
    Settings.*checked.member = value;
    return true;
}

// The four numbers of the last region stand or fall together: a region with one bad number, or
// with a width but no height, is no region.
static void SettleLastRegion(bool allFit)
{
    SettingsRecord& s = Settings;
    if (allFit && (s.OptLstRgnW == 0) == (s.OptLstRgnH == 0))
        return;
    s.OptLstRgnX = DefaultSettings.OptLstRgnX;
    s.OptLstRgnY = DefaultSettings.OptLstRgnY;
    s.OptLstRgnW = DefaultSettings.OptLstRgnW;
    s.OptLstRgnH = DefaultSettings.OptLstRgnH;
}

// A size of 0, below 0, NaN or infinity makes every resolution and every printed size
// meaningless: such a stored monitor is taken as one whose size is to be ignored.
static void SettleMonitorSize()
{
    bool usable = std::isfinite(Settings.OptMonW) && Settings.OptMonW > 0 &&
                  std::isfinite(Settings.OptMonH) && Settings.OptMonH > 0;
    if (usable)
        return;
    Settings.OptMon = MonitorRowIgnore;
    MonitorRowSize(MonitorRowIgnore, &Settings.OptMonW, &Settings.OptMonH);
}

// EdtFmt is 0 or 1; anything else, or no value, is the default of the key it is in: a key that
// an earlier version wrote (it holds other values of the program that fit their fields, but no
// EdtFmt) keeps its bitmap series, a new key (nothing, or only the setup's AppPath) takes PNG.
static void SettleSaveFormat(bool formatStored, bool keyFromBefore)
{
    if (formatStored && (Settings.EdtFmt == SaveFormatBitmap || Settings.EdtFmt == SaveFormatPng))
        return;
    Settings.EdtFmt = keyFromBefore ? SaveFormatBitmap : SaveFormatPng;
}

void LoadSettingsFrom(const RegistryApi& registry)
{
    // A key that refuses writing (a read-only access list) still gives what it holds.
    RegistryKey key = registry.openKey(SettingsKeyPath);
    SettingsReadOnly = key == 0;
    if (key == 0)
        key = registry.openKeyForReading(SettingsKeyPath);
    if (key == 0)
        return;
    LoadWord(registry, key, ProgramValueName, &InstanceWindow);
    bool formatStored = false, keyFromBefore = false;
    for (const StoredField& stored : StoredFields) {
        LoadOutcome outcome = stored.kind == FieldText ? LoadText(registry, key, stored.name, (char*)stored.field)
                              : stored.kind == FieldFlag ? LoadFlag(registry, key, stored.name, (int32_t*)stored.field)
                                                         : LoadWord(registry, key, stored.name, stored.field);
        if (stored.field == &Settings.EdtFmt)
            formatStored = outcome == ValueTaken;
        else if (stored.field != Settings.AppPath)
            keyFromBefore = keyFromBefore || outcome == ValueTaken;
    }
    bool regionFits = true;
    for (const CheckedField& checked : CheckedFields) {
        bool fits = LoadChecked(registry, key, checked);
        if (checked.lastRegion)
            regionFits = regionFits && fits;
    }
    registry.closeKey(key);
    SettleMonitorSize();
    SettleSaveFormat(formatStored, keyFromBefore);
    SettleLastRegion(regionFits);
}

static void SaveWord(const RegistryApi& registry, RegistryKey key, const char* name,
                     uint32_t type, const void* field)
{
    uint32_t bits;
    std::memcpy(&bits, field, sizeof bits);
    unsigned char bytes[4];
    ToLittleEndian(bits, bytes);
    registry.setValue(key, name, type, bytes, sizeof bytes);
}

// The whole field is written, but from a clean copy: whatever a longer earlier text left
// behind its terminator stays out of the registry, and an unterminated field is cut before its
// last byte, between two characters.
static void SaveText(const RegistryApi& registry, RegistryKey key, const char* name,
                     const char* field)
{
    char clean[SettingsTextSize] = {0};
    std::memcpy(clean, field, Utf8CutBefore(field, BoundedLength(field, SettingsTextSize), SettingsTextSize - 1));
    registry.setValue(key, name, RegistryTypeSz, clean, sizeof clean);
}

// The command line under the Run key: the executable's full name in quotation marks.
static void SaveAutoStart(const RegistryApi& registry)
{
    RegistryKey key = registry.openKey(RunKeyPath);
    if (key == 0)
        return;
    if (Settings.OptAStart != 0 && Settings.AppPath[0] != '\0') {
        char command[SettingsTextSize + 32];
        int length = std::snprintf(command, sizeof command, "\"%.*s\\%s.exe\"",
                                   (int)BoundedLength(Settings.AppPath, SettingsTextSize - 1),
                                   Settings.AppPath, ProgramValueName);
        registry.setValue(key, ProgramValueName, RegistryTypeSz, command, (uint32_t)length + 1);
    } else {
        registry.deleteValue(key, ProgramValueName);
    }
    registry.closeKey(key);
}

void SaveSettingsTo(const RegistryApi& registry, SaveMoment moment)
{
    if (moment == SaveAtExit)
        InstanceWindow = 0;
    RegistryKey key = registry.openKey(SettingsKeyPath);
    if (key != 0) {
        for (const StoredField& stored : StoredFields) {
            if (stored.field == Settings.AppPath)
                continue;
            if (stored.kind == FieldText)
                SaveText(registry, key, stored.name, (const char*)stored.field);
            else
                SaveWord(registry, key, stored.name,
                         stored.kind == FieldFloat ? RegistryTypeBinary : RegistryTypeDword,
                         stored.field);
        }
        for (const CheckedField& checked : CheckedFields)
            SaveWord(registry, key, checked.name, RegistryTypeDword, &(Settings.*checked.member));
        SaveWord(registry, key, ProgramValueName, RegistryTypeDword, &InstanceWindow);
        registry.closeKey(key);
    }
    SaveAutoStart(registry);
}

void WriteInstanceValueTo(const RegistryApi& registry, uint32_t window)
{
    RegistryKey key = registry.openKey(SettingsKeyPath);
    if (key == 0)
        return;
    SaveWord(registry, key, ProgramValueName, RegistryTypeDword, &window);
    registry.closeKey(key);
}

uint32_t ReadInstanceValueFrom(const RegistryApi& registry)
{
    uint32_t window = 0;
    RegistryKey key = registry.openKeyForReading(SettingsKeyPath);
    if (key == 0)
        return 0;
    LoadWord(registry, key, ProgramValueName, &window);
    registry.closeKey(key);
    return window;
}
