// Tests of loading and saving the settings against the in-memory registry.
#include "settings/registry_fake.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs the loading and saving of the global Settings record against a registry held in memory that
// also logs the calls made to it. Tests plant raw values or fill the record, call the store, then
// check the record, the stored bytes or the exact call sequence. Settings, InstanceWindow and the
// fake registry are shared by the whole process, so the fixture resets them around each test, and
// loops that load or save per case reset the registry themselves. Round trips of the record put
// the defaults back between save and load, so that the result can only stem from the registry.
const char SettingsKey[] = "Software\\Talvenor\\Pictrove";
// Other programs keep their entries in this key too, so the store may touch only its own value
// there.
const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

typedef std::vector<unsigned char> Bytes;

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = DefaultSettings;
        InstanceWindow = 0;
        FakeRegistryReset();
    }
    void TearDown() override
    {
        Settings = DefaultSettings;
        InstanceWindow = 0;
        FakeRegistryReset();
    }

    // Plants a value directly in the fake, past the store under test; this adds nothing to the
    // call log, so ExpectCalls still sees only what the store did.
    static void Store(const char* name, uint32_t type, const Bytes& data)
    {
        FakeRegistryStore(SettingsKey, name, type, data.data(), (uint32_t)data.size());
    }
    static void StoreDword(const char* name, uint32_t value)
    {
        // Lowest byte first, as the registry keeps a DWORD: 300 is 0x12C and becomes 2C 01 00 00.
        Store(name, RegistryTypeDword,
              {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
               (unsigned char)(value >> 24)});
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // value therefore fails the test but still returns, with empty bytes, so callers that index
    // into the result assert its size first.
    static Bytes Fetch(const char* key, const char* name, uint32_t expectedType)
    {
        uint32_t type = 0;
        Bytes data;
        EXPECT_TRUE(FakeRegistryFetch(key, name, &type, &data)) << name;
        EXPECT_EQ(expectedType, type) << name;
        return data;
    }
};

// One line of the expected call log. The length is the room offered for a query and the number of
// bytes written for a set; opening, closing and deleting have 0. The strings are only borrowed and
// must outlive the comparison.
struct ExpectedCall {
    FakeRegistryOp op;
    const char* key;
    const char* name;
    uint32_t type;
    uint32_t length;
};

void ExpectCalls(const std::vector<ExpectedCall>& expected)
{
    const std::vector<FakeRegistryCall>& calls = FakeRegistryCalls();
    // Leaves this helper before the loop could index past the shorter list; the calling test
    // itself goes on.
    ASSERT_EQ(expected.size(), calls.size());
    for (size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].op, calls[i].op);
        // The logged key and name are std::string, so this compares the characters and not the
        // pointers.
        EXPECT_EQ(expected[i].key, calls[i].key);
        EXPECT_EQ(expected[i].name, calls[i].name);
        EXPECT_EQ(expected[i].type, calls[i].type);
        EXPECT_EQ(expected[i].length, calls[i].length);
    }
}

const uint32_t Dword = RegistryTypeDword, Binary = RegistryTypeBinary, Sz = RegistryTypeSz;

TEST_F(SettingsStore, EmptyHiveLoadsExactlyTheDefaults)
{
    LoadSettings();

    EXPECT_EQ(0u, InstanceWindow);
    EXPECT_STREQ("", Settings.AppPath);
    EXPECT_EQ(440, Settings.AdjWndWdt);
    EXPECT_EQ(320, Settings.AdjWndHgt);
    EXPECT_EQ(0, Settings.AdjWndMax);
    EXPECT_EQ(0, Settings.OptDefCol);
    EXPECT_EQ(0, Settings.OptAStart);
    EXPECT_EQ(0, Settings.OptStMin);
    EXPECT_EQ(1, Settings.OptAHide);
    EXPECT_EQ(0, Settings.OptDefAct);
    EXPECT_EQ(0, Settings.OptHotKey);
    EXPECT_EQ(44, Settings.OptHtKyVal);
    EXPECT_EQ(0, Settings.OptCapMode);
    EXPECT_EQ(0, Settings.OptAllMon);
    EXPECT_EQ(0, Settings.OptMon);
    EXPECT_EQ(32.0f, Settings.OptMonW);
    EXPECT_EQ(24.0f, Settings.OptMonH);
    EXPECT_EQ(1, Settings.OptUnits);
    EXPECT_STREQ("", Settings.EdtPrgPath);
    EXPECT_STREQ("", Settings.EdtTmpPath);
    EXPECT_EQ(SaveFormatPng, Settings.EdtFmt);
    EXPECT_EQ(0, Settings.PrtSize);
    EXPECT_EQ(100, Settings.PrtZoom);
    EXPECT_EQ(0, Settings.PrtPos);
    EXPECT_EQ(1, Settings.PrtNoClip);
    EXPECT_EQ(0.0f, Settings.PrtMrgTop);
    EXPECT_EQ(0.0f, Settings.PrtMrgLft);
    EXPECT_EQ(0.0f, Settings.PrtMrgBtm);
    EXPECT_EQ(0.0f, Settings.PrtMrgRgt);
    EXPECT_EQ(1, Settings.OptMagnify);
    EXPECT_EQ(0, Settings.OptPointer);
    EXPECT_EQ(5, Settings.OptDelay);
    EXPECT_EQ(0x012C, Settings.OptDlyHtKy);
    EXPECT_EQ(0, Settings.OptLstRgnX);
    EXPECT_EQ(0, Settings.OptLstRgnY);
    EXPECT_EQ(0, Settings.OptLstRgnW);
    EXPECT_EQ(0, Settings.OptLstRgnH);

    const char* K = SettingsKey;
    ExpectCalls({
        {FakeOpen, K, "", 0, 0},
        {FakeQuery, K, "Pictrove", 0, 4},   {FakeQuery, K, "AppPath", 0, SettingsTextSize},
        {FakeQuery, K, "AdjWndWdt", 0, 4},  {FakeQuery, K, "AdjWndHgt", 0, 4},
        {FakeQuery, K, "AdjWndMax", 0, 4},  {FakeQuery, K, "OptDefCol", 0, 4},
        {FakeQuery, K, "OptAStart", 0, 4},  {FakeQuery, K, "OptStMin", 0, 4},
        {FakeQuery, K, "OptAHide", 0, 4},   {FakeQuery, K, "OptDefAct", 0, 4},
        {FakeQuery, K, "OptHotKey", 0, 4},  {FakeQuery, K, "OptHtKyVal", 0, 4},
        {FakeQuery, K, "OptCapMode", 0, 4}, {FakeQuery, K, "OptAllMon", 0, 4},
        {FakeQuery, K, "OptMon", 0, 4},
        {FakeQuery, K, "OptMonW", 0, 4},    {FakeQuery, K, "OptMonH", 0, 4},
        {FakeQuery, K, "OptUnits", 0, 4},   {FakeQuery, K, "EdtPrgPath", 0, SettingsTextSize},
        {FakeQuery, K, "EdtTmpPath", 0, SettingsTextSize}, {FakeQuery, K, "EdtFmt", 0, 4},
        {FakeQuery, K, "PrtSize", 0, 4},
        {FakeQuery, K, "PrtZoom", 0, 4},    {FakeQuery, K, "PrtPos", 0, 4},
        {FakeQuery, K, "PrtNoClip", 0, 4},  {FakeQuery, K, "PrtMrgTop", 0, 4},
        {FakeQuery, K, "PrtMrgLft", 0, 4},  {FakeQuery, K, "PrtMrgBtm", 0, 4},
        {FakeQuery, K, "PrtMrgRgt", 0, 4},  {FakeQuery, K, "OptMagnify", 0, 4},
        {FakeQuery, K, "OptPointer", 0, 4}, {FakeQuery, K, "OptDelay", 0, 4},
        {FakeQuery, K, "OptDlyHtKy", 0, 4}, {FakeQuery, K, "OptLstRgnX", 0, 4},
        {FakeQuery, K, "OptLstRgnY", 0, 4}, {FakeQuery, K, "OptLstRgnW", 0, 4},
        {FakeQuery, K, "OptLstRgnH", 0, 4},
        {FakeClose, K, "", 0, 0},
    });
    EXPECT_EQ(0, FakeRegistryOpenHandles());
}

TEST_F(SettingsStore, FirstExitCreatesTheKeyWithEveryValueInOrder)
{
    InstanceWindow = 0x00020A4Cu;   // the running main window, to be cleared
    SaveSettings();

    EXPECT_EQ(0u, InstanceWindow);
    EXPECT_TRUE(FakeRegistryKeyExists(SettingsKey));
    const char* K = SettingsKey;
    ExpectCalls({
        {FakeOpen, K, "", 0, 0},
        {FakeSet, K, "AdjWndWdt", Dword, 4},   {FakeSet, K, "AdjWndHgt", Dword, 4},
        {FakeSet, K, "AdjWndMax", Dword, 4},   {FakeSet, K, "OptDefCol", Dword, 4},
        {FakeSet, K, "OptAStart", Dword, 4},   {FakeSet, K, "OptStMin", Dword, 4},
        {FakeSet, K, "OptAHide", Dword, 4},    {FakeSet, K, "OptDefAct", Dword, 4},
        {FakeSet, K, "OptHotKey", Dword, 4},   {FakeSet, K, "OptHtKyVal", Dword, 4},
        {FakeSet, K, "OptCapMode", Dword, 4},  {FakeSet, K, "OptAllMon", Dword, 4},
        {FakeSet, K, "OptMon", Dword, 4},
        {FakeSet, K, "OptMonW", Binary, 4},    {FakeSet, K, "OptMonH", Binary, 4},
        {FakeSet, K, "OptUnits", Dword, 4},    {FakeSet, K, "EdtPrgPath", Sz, SettingsTextSize},
        {FakeSet, K, "EdtTmpPath", Sz, SettingsTextSize},   {FakeSet, K, "EdtFmt", Dword, 4},
        {FakeSet, K, "PrtSize", Dword, 4},
        {FakeSet, K, "PrtZoom", Dword, 4},     {FakeSet, K, "PrtPos", Dword, 4},
        {FakeSet, K, "PrtNoClip", Dword, 4},   {FakeSet, K, "PrtMrgTop", Binary, 4},
        {FakeSet, K, "PrtMrgLft", Binary, 4},  {FakeSet, K, "PrtMrgBtm", Binary, 4},
        {FakeSet, K, "PrtMrgRgt", Binary, 4},  {FakeSet, K, "OptMagnify", Dword, 4},
        {FakeSet, K, "OptPointer", Dword, 4},  {FakeSet, K, "OptDelay", Dword, 4},
        {FakeSet, K, "OptDlyHtKy", Dword, 4},  {FakeSet, K, "OptLstRgnX", Dword, 4},
        {FakeSet, K, "OptLstRgnY", Dword, 4},  {FakeSet, K, "OptLstRgnW", Dword, 4},
        {FakeSet, K, "OptLstRgnH", Dword, 4},
        {FakeSet, K, "Pictrove", Dword, 4},
        {FakeClose, K, "", 0, 0},
        {FakeOpen, RunKey, "", 0, 0},
        {FakeDelete, RunKey, "Pictrove", 0, 0},
        {FakeClose, RunKey, "", 0, 0},
    });
    EXPECT_EQ(0, FakeRegistryOpenHandles());

    // The stored values are the defaults, little-endian, and the instance value is 0.
    EXPECT_EQ(Bytes({0xB8, 0x01, 0, 0}), Fetch(SettingsKey, "AdjWndWdt", Dword));
    EXPECT_EQ(Bytes({0x2C, 0, 0, 0}), Fetch(SettingsKey, "OptHtKyVal", Dword));
    EXPECT_EQ(Bytes({0, 0, 0, 0}), Fetch(SettingsKey, "Pictrove", Dword));
    EXPECT_EQ(Bytes(SettingsTextSize, 0), Fetch(SettingsKey, "EdtTmpPath", Sz));
    uint32_t type;
    Bytes data;
    EXPECT_FALSE(FakeRegistryFetch(SettingsKey, "AppPath", &type, &data));
}

TEST_F(SettingsStore, LengthsAreStoredAsFloatBytesAndReadBackBitIdentical)
{
    Settings.OptMonW = 32.0f;
    Settings.OptMonH = 0.1f;        // not exact in binary: any rounding would show
    Settings.PrtMrgTop = -2.54f;
    Settings.PrtMrgRgt = 3e38f;
    SaveSettings();
    // 32.0f has the bits 0x42000000 and 0.1f has 0x3DCCCCCD; the lowest byte is stored first.
    EXPECT_EQ(Bytes({0x00, 0x00, 0x00, 0x42}), Fetch(SettingsKey, "OptMonW", Binary));
    EXPECT_EQ(Bytes({0xCD, 0xCC, 0xCC, 0x3D}), Fetch(SettingsKey, "OptMonH", Binary));

    const SettingsRecord saved = Settings;
    Settings = DefaultSettings;
    LoadSettings();
    // Compares the bytes and not the numbers, because the promise is an identical bit pattern.
    EXPECT_EQ(0, std::memcmp(&saved.OptMonW, &Settings.OptMonW, 4));
    EXPECT_EQ(0, std::memcmp(&saved.OptMonH, &Settings.OptMonH, 4));
    EXPECT_EQ(0, std::memcmp(&saved.PrtMrgTop, &Settings.PrtMrgTop, 4));
    EXPECT_EQ(0, std::memcmp(&saved.PrtMrgRgt, &Settings.PrtMrgRgt, 4));
}

TEST_F(SettingsStore, EveryWrittenFieldReadsBackAsSaved)
{
    SettingsRecord changed = DefaultSettings;
    std::strcpy(changed.AppPath, "C:\\Program Files\\Pictrove");
    changed.AdjWndWdt = 1024;
    changed.AdjWndHgt = 768;
    changed.AdjWndMax = 1;
    changed.OptDefCol = 5;
    changed.OptAStart = 1;
    changed.OptStMin = 1;
    changed.OptAHide = 0;
    changed.OptDefAct = 3;
    changed.OptHotKey = 1;
    changed.OptHtKyVal = 0x0641;   // Control+Alt+A
    changed.OptCapMode = 2;        // e.g. switched inside the capture overlay
    changed.OptAllMon = 1;
    changed.OptMon = 6;
    changed.OptMonW = 37.6f;
    changed.OptMonH = 28.2f;
    changed.OptUnits = 0;
    std::strcpy(changed.EdtPrgPath, "C:\\Paint\\mspaint.exe");
    std::strcpy(changed.EdtTmpPath, "D:\\Shots\\shot");
    changed.EdtFmt = SaveFormatBitmap;
    changed.PrtSize = 2;
    changed.PrtZoom = 250;
    changed.PrtPos = 8;
    changed.PrtNoClip = 0;
    changed.PrtMrgTop = 1.5f;
    changed.PrtMrgLft = 2.0f;
    changed.PrtMrgBtm = 2.5f;
    changed.PrtMrgRgt = 0.75f;
    changed.OptMagnify = 0;
    changed.OptPointer = 1;
    changed.OptDelay = 30;
    changed.OptDlyHtKy = 0x0A7B;   // Control+Alt (extended) F12
    changed.OptLstRgnX = -1280;    // on a monitor left of the primary
    changed.OptLstRgnY = 40;
    changed.OptLstRgnW = 300;
    changed.OptLstRgnH = 1;
    // AppPath comes from the installation, not from the program.
    Store("AppPath", Sz, Bytes(changed.AppPath, changed.AppPath + std::strlen(changed.AppPath) + 1));

    Settings = changed;
    SaveSettings();
    Settings = DefaultSettings;
    LoadSettings();

    EXPECT_EQ(0, std::memcmp(&changed, &Settings, sizeof changed));
    EXPECT_EQ(0u, InstanceWindow);
    EXPECT_EQ(0, FakeRegistryOpenHandles());
}

TEST_F(SettingsStore, AutoStartWritesTheQuotedCommandLine)
{
    std::strcpy(Settings.AppPath, "C:\\Tools");
    Settings.OptAStart = 1;
    SaveSettings();

    const std::string expected = "\"C:\\Tools\\Pictrove.exe\"";
    // One quote, 8 characters of folder, 13 of "\Pictrove.exe" and the closing quote make 23; the
    // stored value has the terminator as its 24th byte. The quotes keep a folder with blanks in
    // its name together as one program path.
    ASSERT_EQ(23u, expected.size());
    Bytes data = Fetch(RunKey, "Pictrove", Sz);
    ASSERT_EQ(24u, data.size());
    EXPECT_EQ(expected, std::string((const char*)data.data()));
    EXPECT_EQ(0, data[23]);
    // The last call closes the Run key, so the set is the one before it.
    const FakeRegistryCall& set = FakeRegistryCalls()[FakeRegistryCalls().size() - 2];
    EXPECT_EQ(FakeSet, set.op);
    EXPECT_EQ(RunKey, set.key);
    EXPECT_EQ(24u, set.length);
}

TEST_F(SettingsStore, AutoStartEntryIsRemovedUnlessOnWithAFolder)
{
    // The entry is written only when auto-start is non-zero and the folder is not empty; in the
    // other cases an existing entry has to go.
    struct Case {
        int32_t autoStart;
        const char* appPath;
        bool written;
    } cases[] = {
        {1, "", false},          // nothing to form the command line from
        {0, "C:\\Tools", false},
        {0, "", false},
        {-1, "C:\\Tools", true}, // any non-zero value counts as on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.autoStart) + " '" + c.appPath + "'");
        FakeRegistryReset();
        // A stale entry from an earlier run: it must be replaced when auto-start applies and
        // removed when it does not. The length 6 is five characters and the terminator.
        FakeRegistryStore(RunKey, "Pictrove", Sz, "\"old\"", 6);
        FakeRegistryStore(RunKey, "Other", Sz, "x", 2);
        Settings.OptAStart = c.autoStart;
        std::strcpy(Settings.AppPath, c.appPath);
        SaveSettings();

        uint32_t type;
        Bytes data;
        // Stops the test if the entry is missing, before its bytes are read below.
        ASSERT_EQ(c.written, FakeRegistryFetch(RunKey, "Pictrove", &type, &data));
        if (c.written) {
            EXPECT_STREQ("\"C:\\Tools\\Pictrove.exe\"", (const char*)data.data());
        }
        // A neighbour's entry must survive both the writing and the deleting.
        EXPECT_TRUE(FakeRegistryFetch(RunKey, "Other", &type, &data));
    }
}

TEST_F(SettingsStore, LongestAppPathFormsAnUncutCommandLine)
{
    const size_t longest = SettingsTextSize - 1;
    std::memset(Settings.AppPath, 'p', longest);
    Settings.AppPath[longest] = '\0';
    Settings.OptAStart = 1;
    SaveSettings();
    Bytes data = Fetch(RunKey, "Pictrove", Sz);
    ASSERT_EQ(1u + longest + 13 + 1 + 1, data.size());
    EXPECT_EQ("\"" + std::string(longest, 'p') + "\\Pictrove.exe\"", (const char*)data.data());
}

TEST_F(SettingsStore, TextIsStoredAsTheWholeCleanField)
{
    // A longer earlier text leaves its tail behind the new terminator.
    std::strcpy(Settings.EdtPrgPath, "C:\\Long\\Earlier\\Editor\\Path.exe");
    std::strcpy(Settings.EdtPrgPath, "C:\\Ed\\x.exe");
    ASSERT_EQ(11u, std::strlen(Settings.EdtPrgPath));
    SaveSettings();

    Bytes data = Fetch(SettingsKey, "EdtPrgPath", Sz);
    ASSERT_EQ(size_t(SettingsTextSize), data.size());
    Bytes expected(SettingsTextSize, 0);
    std::memcpy(expected.data(), "C:\\Ed\\x.exe", 11);
    EXPECT_EQ(expected, data);

    Settings = DefaultSettings;
    LoadSettings();
    EXPECT_STREQ("C:\\Ed\\x.exe", Settings.EdtPrgPath);
}

TEST_F(SettingsStore, UnterminatedFieldIsSavedCutToItsLastCharacter)
{
    std::memset(Settings.EdtTmpPath, 'z', SettingsTextSize);
    SaveSettings();
    Bytes data = Fetch(SettingsKey, "EdtTmpPath", Sz);
    ASSERT_EQ(size_t(SettingsTextSize), data.size());
    EXPECT_EQ(Bytes(SettingsTextSize - 1, 'z'), Bytes(data.begin(), data.end() - 1));
    EXPECT_EQ(0, data.back());
}

TEST_F(SettingsStore, StoredTextIsAlwaysTerminatedAndCleanInTheField)
{
    struct Case {
        const char* what;
        Bytes data;
        std::string expected;
    } cases[] = {
        {"a field's size without terminator", Bytes(SettingsTextSize, 'x'), std::string(SettingsTextSize - 1, 'x')},
        {"short, without terminator", Bytes({'a', 'b', 'c'}), "abc"},
        {"empty data", Bytes(), ""},
        {"junk after the terminator", Bytes({'o', 'k', 0, 'j', 'u', 'n', 'k'}), "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRegistryReset();
        std::memset(Settings.EdtPrgPath, '#', SettingsTextSize);   // stale field contents
        Store("EdtPrgPath", Sz, c.data);
        LoadSettings();
        Bytes field(Settings.EdtPrgPath, Settings.EdtPrgPath + SettingsTextSize);
        Bytes expected(SettingsTextSize, 0);
        std::memcpy(expected.data(), c.expected.data(), c.expected.size());
        EXPECT_EQ(expected, field);
    }
}

TEST_F(SettingsStore, DataThatDoesNotFitItsFieldKeepsTheDefault)
{
    // A number or length is taken only when its data is exactly 4 bytes long. Shorter data is not
    // padded and longer data is not cut, since either would give a number nobody stored; unlike
    // with a text, empty data leaves the default.
    struct Case {
        const char* name;
        uint32_t type;
        size_t size;
    } cases[] = {
        {"Pictrove", Dword, 8},   {"AdjWndWdt", Dword, 0},  {"AdjWndHgt", Dword, 2},
        {"OptHtKyVal", Binary, 3}, {"PrtZoom", Dword, 5},   {"PrtNoClip", Binary, 8},
        {"OptMonW", Binary, 2},   {"OptMonH", Binary, 8},   {"PrtMrgTop", Binary, 5},
    };
    for (const Case& c : cases)
        Store(c.name, c.type, Bytes(c.size, 0x41));   // 'A', or 0x41414141 read as a number
    LoadSettings();

    EXPECT_EQ(0u, InstanceWindow);
    // Whole-record comparison, so a refused value must not have spilled into a neighbouring field
    // either.
    EXPECT_EQ(0, std::memcmp(&DefaultSettings, &Settings, sizeof Settings));
    EXPECT_EQ(0, FakeRegistryOpenHandles());
}

// A text longer than its field keeps the start that fits, so the next save does not wipe it.
TEST_F(SettingsStore, LongTextsKeepTheirStartAndSurviveTheNextSave)
{
    const size_t kept = SettingsTextSize - 1;
    Bytes terminatedLate(5000, 'L');
    terminatedLate[kept + 40] = 0;
    Bytes terminatedEarly(700, 'E');
    terminatedEarly[10] = 0;
    struct Case {
        const char* name;
        uint32_t type;
        Bytes data;
        char* field;
        std::string expected;
    } cases[] = {
        {"AppPath", Sz, Bytes(SettingsTextSize + 1, 'A'), Settings.AppPath, std::string(kept, 'A')},
        {"EdtPrgPath", Sz, terminatedLate, Settings.EdtPrgPath, std::string(kept, 'L')},
        {"EdtTmpPath", Binary, terminatedEarly, Settings.EdtTmpPath, std::string(10, 'E')},
    };
    for (const Case& c : cases)
        Store(c.name, c.type, c.data);
    LoadSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes expected(SettingsTextSize, 0);
        std::memcpy(expected.data(), c.expected.data(), c.expected.size());
        EXPECT_EQ(expected, Bytes(c.field, c.field + SettingsTextSize));
    }

    SaveSettings();
    Bytes saved = Fetch(SettingsKey, "EdtPrgPath", Sz);
    ASSERT_EQ(size_t(SettingsTextSize), saved.size());
    EXPECT_EQ(std::string(kept, 'L'), std::string((const char*)saved.data()));
}

// Paths in any script: the longest (259 UTF-16 units) is kept whole, a longer one loses whole
// characters only, and a value of the old 260-byte form reads back as it was written.
TEST_F(SettingsStore, TextsInAnyScriptKeepWholeCharacters)
{
    const std::string zhong = "\xE4\xB8\xAD", camera = "\xF0\x9F\x93\xB7";
    std::string longestChinese, tooManyEmoji;
    for (int i = 0; i < NameUnitLimit; ++i)
        longestChinese += zhong;                       // 777 bytes: fills the field exactly
    for (int i = 0; i < 200; ++i)
        tooManyEmoji += camera;                        // 800 bytes: 194 emoji fit
    Bytes oldForm(260, 0);                             // "C:\Säge\shot" as Windows-1252, whole field
    const char oldText[] = "C:\\S\xE4ge\\shot";
    std::memcpy(oldForm.data(), oldText, sizeof oldText - 1);
    struct Case {
        const char* name;
        Bytes data;
        char* field;
        std::string expected;
    } cases[] = {
        {"EdtTmpPath", Bytes(longestChinese.begin(), longestChinese.end()), Settings.EdtTmpPath, longestChinese},
        {"EdtPrgPath", Bytes(tooManyEmoji.begin(), tooManyEmoji.end()), Settings.EdtPrgPath,
         tooManyEmoji.substr(0, 194 * 4)},
        {"AppPath", oldForm, Settings.AppPath, oldText},
    };
    for (const Case& c : cases)
        Store(c.name, Sz, c.data);
    LoadSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, std::string(c.field));
    }
    SaveSettings();
    EXPECT_EQ(longestChinese, std::string((const char*)Fetch(SettingsKey, "EdtTmpPath", Sz).data()));
    EXPECT_EQ(tooManyEmoji.substr(0, 194 * 4), std::string((const char*)Fetch(SettingsKey, "EdtPrgPath", Sz).data()));
}

TEST_F(SettingsStore, FourBytesOfAnyTypeFillANumber)
{
    // The size decides and the stored type is ignored. 'a', 'b', 'c', 0 read from the lowest byte
    // up give 0x00636261, F4 01 00 00 is 0x1F4 or 500, and the bits 0x42200000 are the float 40.0.
    Store("OptDefCol", Sz, {'a', 'b', 'c', 0});
    Store("PrtZoom", Binary, {0xF4, 0x01, 0x00, 0x00});
    Store("OptMonW", Dword, {0x00, 0x00, 0x20, 0x42});   // 40.0
    LoadSettings();
    EXPECT_EQ(0x00636261, Settings.OptDefCol);
    EXPECT_EQ(500, Settings.PrtZoom);
    EXPECT_EQ(40.0f, Settings.OptMonW);
}

// A monitor of no size, a negative one or one that is no number would make every resolution
// meaningless: it reads as "Ignore". Sizes that are numbers above 0 stay as stored.
TEST_F(SettingsStore, MonitorSizeThatIsNoPositiveNumberReadsAsIgnore)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad side is enough to discard the pair. Minus zero counts as zero, while 1e-30 is tiny
    // but above 0 and stays.
    struct Case {
        float width, height;
        bool ignored;
    } cases[] = {
        {0.0f, 24.0f, true},  {32.0f, -0.0f, true}, {-32.0f, 24.0f, true}, {nan, 24.0f, true},
        {32.0f, nan, true},   {inf, 24.0f, true},   {32.0f, -inf, true},
        {0.5f, 1e-30f, false}, {3e38f, 3e38f, false}, {51.7f, 32.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FakeRegistryReset();
        Settings = DefaultSettings;
        uint32_t widthBits, heightBits;
        // Copies the bits as they are; converting the value to an integer would lose NaN, infinity
        // and the sign of zero.
        std::memcpy(&widthBits, &c.width, 4);
        std::memcpy(&heightBits, &c.height, 4);
        // The custom row takes its size from the two stored lengths, so this is where bad ones
        // would take effect.
        StoreDword("OptMon", MonitorRowCustom);
        StoreDword("OptMonW", widthBits);
        StoreDword("OptMonH", heightBits);
        LoadSettings();
        if (c.ignored) {
            // The load corrects the row and both lengths together, so the record matches a chosen
            // "Ignore".
            EXPECT_EQ(MonitorRowIgnore, Settings.OptMon);
            EXPECT_EQ(3e38f, Settings.OptMonW);
            EXPECT_EQ(3e38f, Settings.OptMonH);
        } else {
            EXPECT_EQ(MonitorRowCustom, Settings.OptMon);
            EXPECT_EQ(0, std::memcmp(&c.width, &Settings.OptMonW, 4));
            EXPECT_EQ(0, std::memcmp(&c.height, &Settings.OptMonH, 4));
        }
    }
}

TEST_F(SettingsStore, IntegersOutOfRangeAreKeptButTheMonitorRowIsSafe)
{
    // The load does not check the range of integers, so code that uses them has to cope with such
    // values. Row 12 is outside the table, and MonitorRowSize answers it with the "Ignore" size.
    StoreDword("OptMon", 12);
    // Stored as 0xFFFFFFFB and read back as a signed number, hence -5 again.
    StoreDword("PrtZoom", (uint32_t)-5);
    StoreDword("OptCapMode", 0x7FFFFFFF);
    LoadSettings();
    EXPECT_EQ(12, Settings.OptMon);
    EXPECT_EQ(-5, Settings.PrtZoom);
    EXPECT_EQ(0x7FFFFFFF, Settings.OptCapMode);

    float width = 0, height = 0;
    MonitorRowSize(Settings.OptMon, &width, &height);
    EXPECT_EQ(3e38f, width);
    EXPECT_EQ(3e38f, height);
}

// The file type of the series: PNG for a new user, bitmap for one whose key an earlier version
// wrote (their series goes on in .BMP). A stored value that is no usable choice counts as none.
TEST_F(SettingsStore, FileTypeDependsOnWhetherTheKeyIsFromBefore)
{
    const Bytes png = {1, 0, 0, 0}, bitmap = {0, 0, 0, 0};
    struct Case {
        const char* what;
        bool earlierValues;      // OptDefAct and EdtTmpPath, as a version without EdtFmt wrote them
        bool installerPath;      // AppPath, which the setup writes before the first start
        uint32_t type;
        Bytes format;            // EdtFmt's data; empty for no value
        int32_t expected;
    } cases[] = {
        {"empty hive", false, false, 0, {}, SaveFormatPng},
        {"only the setup's AppPath", false, true, 0, {}, SaveFormatPng},
        {"key from before", true, true, 0, {}, SaveFormatBitmap},
        {"key from before, no AppPath", true, false, 0, {}, SaveFormatBitmap},
        {"bitmap chosen", false, false, Dword, bitmap, SaveFormatBitmap},
        {"PNG chosen in an old key", true, true, Dword, png, SaveFormatPng},
        {"PNG as binary bytes", true, false, Binary, png, SaveFormatPng},
        {"out of range, new key", false, true, Dword, {2, 0, 0, 0}, SaveFormatPng},
        {"out of range, old key", true, true, Dword, {2, 0, 0, 0}, SaveFormatBitmap},
        {"negative, old key", true, false, Dword, {0xFF, 0xFF, 0xFF, 0xFF}, SaveFormatBitmap},
        {"high bits set, old key", true, false, Dword, {1, 0, 0, 1}, SaveFormatBitmap},
        {"too long, old key", true, false, Dword, {1, 0, 0, 0, 0, 0, 0, 0}, SaveFormatBitmap},
        {"too short, new key", false, false, Binary, {0}, SaveFormatPng},
        {"a text, old key", true, false, Sz, {'P', 'N', 'G', 0, 0}, SaveFormatBitmap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRegistryReset();
        Settings = DefaultSettings;
        Settings.EdtFmt = 77;   // stale: the load must settle it either way
        if (c.earlierValues) {
            StoreDword("OptDefAct", 5);
            Store("EdtTmpPath", Sz, {'D', ':', '\\', 's', 0});
        }
        if (c.installerPath)
            Store("AppPath", Sz, {'C', ':', '\\', 'P', 0});
        if (!c.format.empty())
            Store("EdtFmt", c.type, c.format);
        LoadSettings();
        EXPECT_EQ(c.expected, Settings.EdtFmt);

        // The next save writes a sound value, which the next start reads back unchanged.
        SaveSettings();
        Bytes expectedBytes = {(unsigned char)c.expected, 0, 0, 0};
        EXPECT_EQ(expectedBytes, Fetch(SettingsKey, "EdtFmt", Dword));
        Settings.EdtFmt = 77;
        LoadSettings();
        EXPECT_EQ(c.expected, Settings.EdtFmt);
    }
}

// "All monitors" is held to what the program writes, a DWORD of 0 or 1: any other type, size or
// number reads as the default (the pointer's monitor), and the next save writes that soundly.
TEST_F(SettingsStore, AllMonitorsFlagOfAnyOtherTypeSizeOrNumberReadsAsTheDefault)
{
    struct Case {
        const char* name;
        uint32_t type;
        Bytes data;
        int32_t loaded;
    } cases[] = {
        {"one", Dword, {1, 0, 0, 0}, 1},
        {"zero", Dword, {0, 0, 0, 0}, 0},
        {"two", Dword, {2, 0, 0, 0}, 0},
        {"minus one", Dword, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"one in the high byte", Dword, {0, 0, 0, 1}, 0},
        {"binary one", Binary, {1, 0, 0, 0}, 0},
        {"text one", Sz, {'1', 0, 0, 0}, 0},
        {"short", Dword, {1, 0}, 0},
        {"long", Dword, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"empty", Dword, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistryReset();
        Settings = DefaultSettings;
        Settings.OptAllMon = 1;   // a load replaces whatever the record held
        Store("OptAllMon", c.type, c.data);
        LoadSettings();
        EXPECT_EQ(c.loaded, Settings.OptAllMon);
        SaveSettings();
        EXPECT_EQ(Bytes({(unsigned char)c.loaded, 0, 0, 0}), Fetch(SettingsKey, "OptAllMon", Dword));
    }
    // A hive from before the value existed: the default.
    FakeRegistryReset();
    Settings.OptAllMon = 1;
    StoreDword("OptCapMode", 2);
    LoadSettings();
    EXPECT_EQ(0, Settings.OptAllMon);
    EXPECT_EQ(2, Settings.OptCapMode);
}

TEST_F(SettingsStore, InstanceValueIsWrittenAtStartAndReadByTheNextLoad)
{
    WriteInstanceValue(0x0003012Eu);
    // Only the instance value is written at this point; the settings and the auto-start entry are
    // left alone.
    ExpectCalls({
        {FakeOpen, SettingsKey, "", 0, 0},
        {FakeSet, SettingsKey, "Pictrove", Dword, 4},
        {FakeClose, SettingsKey, "", 0, 0},
    });
    // 0x0003012E with its lowest byte first.
    EXPECT_EQ(Bytes({0x2E, 0x01, 0x03, 0x00}), Fetch(SettingsKey, "Pictrove", Dword));

    LoadSettings();
    EXPECT_EQ(0x0003012Eu, InstanceWindow);
    // A killed run leaves the handle; the next orderly exit writes 0 over it.
    SaveSettings();
    EXPECT_EQ(Bytes({0, 0, 0, 0}), Fetch(SettingsKey, "Pictrove", Dword));
}

TEST_F(SettingsStore, UnopenableKeysLeaveTheRecordAndTouchNoValue)
{
    // Planted so that a load that got through in spite of the failing opens would show 300 instead
    // of the default 100.
    StoreDword("PrtZoom", 300);
    FakeRegistryFailOpens(true);
    LoadSettings();
    EXPECT_EQ(100, Settings.PrtZoom);
    EXPECT_TRUE(SettingsReadOnly);
    InstanceWindow = 77;
    SaveSettings();
    // The handle is cleared even when nothing could be written.
    EXPECT_EQ(0u, InstanceWindow);
    // The load first tries the normal open and then one for reading only. The save makes a single
    // attempt per key and still tries the Run key after the settings key has failed. Nothing was
    // opened, so nothing is closed.
    ExpectCalls({
        {FakeOpen, SettingsKey, "", 0, 0},
        {FakeOpenForReading, SettingsKey, "", 0, 0},
        {FakeOpen, SettingsKey, "", 0, 0},
        {FakeOpen, RunKey, "", 0, 0},
    });
}

// A key that refuses writing still holds the user's settings: they are read, and the start-up
// learns that nothing can be saved.
TEST_F(SettingsStore, ReadOnlyKeyIsReadAndMarked)
{
    StoreDword("PrtZoom", 300);
    Store("EdtPrgPath", Sz, {'e', 'd', '.', 'e', 'x', 'e', 0});
    // The normal open is now refused but opening for reading works, so the load falls back to that
    // and sets the mark.
    FakeRegistryReadOnly(true);
    LoadSettings();
    EXPECT_TRUE(SettingsReadOnly);
    EXPECT_EQ(300, Settings.PrtZoom);
    EXPECT_STREQ("ed.exe", Settings.EdtPrgPath);
    EXPECT_EQ(0, FakeRegistryOpenHandles());

    // Each load has to set the mark anew: once writing works again, an earlier refusal must not
    // stick.
    FakeRegistryReadOnly(false);
    LoadSettings();
    EXPECT_FALSE(SettingsReadOnly);
}

// The saves while running write what the exit writes, in the same order and types, but the
// instance value keeps naming the running main window.
TEST_F(SettingsStore, RunningSaveWritesLikeTheExitButKeepsTheInstance)
{
    std::strcpy(Settings.AppPath, "C:\\Tools");
    Settings.OptAStart = 1;
    Settings.PrtZoom = 250;
    InstanceWindow = 0x00020A4Cu;
    SaveRunningSettings();
    EXPECT_EQ(0x00020A4Cu, InstanceWindow);
    // The handle 0x00020A4C is stored as it is, where the exit would write 0.
    EXPECT_EQ(Bytes({0x4C, 0x0A, 0x02, 0x00}), Fetch(SettingsKey, "Pictrove", Dword));
    EXPECT_EQ(Bytes({0xFA, 0, 0, 0}), Fetch(SettingsKey, "PrtZoom", Dword));
    // The bytes returned by Fetch live until the end of this statement, long enough to be copied
    // into the string.
    EXPECT_EQ("\"C:\\Tools\\Pictrove.exe\"", std::string((const char*)Fetch(RunKey, "Pictrove", Sz).data()));
    // Has to be a copy: the reset below empties the log, and sameAsRunning keeps pointers into the
    // strings held here.
    const std::vector<FakeRegistryCall> running = FakeRegistryCalls();
    std::vector<ExpectedCall> sameAsRunning;
    for (const FakeRegistryCall& call : running)
        sameAsRunning.push_back({call.op, call.key.c_str(), call.name.c_str(), call.type, call.length});

    FakeRegistryReset();
    SaveSettings();
    EXPECT_EQ(0u, InstanceWindow);
    // The log holds types and lengths but no data, so both saves can match although their instance
    // values differ.
    ExpectCalls(sameAsRunning);
    EXPECT_EQ(0, FakeRegistryOpenHandles());
}

// The capture's newer values are taken only as the program writes them: a REG_DWORD of four bytes
// within its range. Anything else reads as the default, and the next save writes that default.
TEST_F(SettingsStore, CheckedValuesOfWrongTypeSizeOrRangeReadAsTheDefault)
{
    struct Case {
        const char* name;
        uint32_t type;
        Bytes data;
        int32_t SettingsRecord::*member;
    } cases[] = {
        {"OptMagnify", Dword, {2, 0, 0, 0}, &SettingsRecord::OptMagnify},
        {"OptMagnify", Binary, {0, 0, 0, 0}, &SettingsRecord::OptMagnify},   // a fit number, wrong type
        {"OptPointer", Sz, {'1', 0, 0, 0}, &SettingsRecord::OptPointer},
        {"OptPointer", Dword, {0xFF, 0xFF, 0xFF, 0xFF}, &SettingsRecord::OptPointer},
        {"OptDelay", Dword, {31, 0, 0, 0}, &SettingsRecord::OptDelay},
        {"OptDelay", Dword, {0xFF, 0xFF, 0xFF, 0xFF}, &SettingsRecord::OptDelay},   // -1
        {"OptDelay", Dword, {3, 0}, &SettingsRecord::OptDelay},
        {"OptDelay", Dword, {3, 0, 0, 0, 0, 0, 0, 0}, &SettingsRecord::OptDelay},
        {"OptDelay", Binary, {3, 0, 0, 0}, &SettingsRecord::OptDelay},
        {"OptDlyHtKy", Dword, {0x2C, 0x10, 0, 0}, &SettingsRecord::OptDlyHtKy},   // no such modifier
        {"OptDlyHtKy", Dword, {0x2C, 0x01, 0x01, 0}, &SettingsRecord::OptDlyHtKy},
        {"OptDlyHtKy", Dword, {}, &SettingsRecord::OptDlyHtKy},
        {"OptLstRgnW", Dword, {0xFF, 0xFF, 0xFF, 0xFF}, &SettingsRecord::OptLstRgnW},
        {"OptLstRgnX", Dword, {0, 0, 0x20, 0}, &SettingsRecord::OptLstRgnX},   // 2^21, beyond any desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " type " << c.type << " size " << c.data.size());
        FakeRegistryReset();
        Settings = DefaultSettings;
        Settings.*c.member = 3;   // what an earlier load left: the bad value must not keep it either
        Store(c.name, c.type, c.data);
        LoadSettings();
        EXPECT_EQ(DefaultSettings.*c.member, Settings.*c.member);
        EXPECT_EQ(0, std::memcmp(&DefaultSettings, &Settings, sizeof Settings));

        SaveSettings();
        const int32_t expected = DefaultSettings.*c.member;
        EXPECT_EQ(Bytes({(unsigned char)expected, (unsigned char)(expected >> 8), (unsigned char)(expected >> 16),
                         (unsigned char)(expected >> 24)}),
                  Fetch(SettingsKey, c.name, Dword));
    }
}

TEST_F(SettingsStore, CheckedValuesAtTheEndsOfTheirRangesAreKept)
{
    struct Case {
        const char* name;
        int32_t value;
        int32_t SettingsRecord::*member;
    } cases[] = {
        {"OptDelay", 0, &SettingsRecord::OptDelay},       {"OptDelay", 30, &SettingsRecord::OptDelay},
        {"OptDlyHtKy", 0, &SettingsRecord::OptDlyHtKy},   // an emptied control: no delay hot-key
        {"OptDlyHtKy", 0x0FFF, &SettingsRecord::OptDlyHtKy},
        {"OptMagnify", 0, &SettingsRecord::OptMagnify},   {"OptPointer", 1, &SettingsRecord::OptPointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.value);
        FakeRegistryReset();
        Settings = DefaultSettings;
        StoreDword(c.name, (uint32_t)c.value);
        LoadSettings();
        EXPECT_EQ(c.value, Settings.*c.member);
    }
}

// The last region's four numbers are one value: a broken one, or a width without a height, loses
// the whole region, so a capture never takes a rectangle made of one old and three default numbers.
TEST_F(SettingsStore, LastRegionIsReadWholeOrNotAtAll)
{
    const int32_t limit = LastRegionCoordinateLimit;
    struct Case {
        const char* what;
        int32_t x, y, w, h;
        bool kept;
    } cases[] = {
        {"a region", 100, 50, 200, 120, true},
        {"left of the primary, at the limits", -limit, -limit, limit, limit, true},
        {"none", 0, 0, 0, 0, true},
        {"a width without a height", 10, 10, 5, 0, false},
        {"a height without a width", 10, 10, 0, 5, false},
        {"a negative width", 10, 10, -5, 5, false},
        {"a left beyond the limit", -limit - 1, 0, 10, 10, false},
        {"a height beyond the limit", 0, 0, 10, limit + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRegistryReset();
        Settings = DefaultSettings;
        StoreDword("OptLstRgnX", (uint32_t)c.x);
        StoreDword("OptLstRgnY", (uint32_t)c.y);
        StoreDword("OptLstRgnW", (uint32_t)c.w);
        StoreDword("OptLstRgnH", (uint32_t)c.h);
        LoadSettings();
        if (c.kept) {
            EXPECT_EQ(c.x, Settings.OptLstRgnX);
            EXPECT_EQ(c.y, Settings.OptLstRgnY);
            EXPECT_EQ(c.w, Settings.OptLstRgnW);
            EXPECT_EQ(c.h, Settings.OptLstRgnH);
        } else {
            EXPECT_EQ(0, std::memcmp(&DefaultSettings, &Settings, sizeof Settings));
        }
    }
    // A region of the wrong type loses the rest too.
    FakeRegistryReset();
    StoreDword("OptLstRgnX", 100);
    StoreDword("OptLstRgnY", 50);
    Store("OptLstRgnW", Binary, {200, 0, 0, 0});
    StoreDword("OptLstRgnH", 120);
    LoadSettings();
    EXPECT_EQ(0, Settings.OptLstRgnX);
    EXPECT_EQ(0, Settings.OptLstRgnH);
}


}  // namespace
