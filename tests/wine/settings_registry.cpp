// The settings store against the real registry: what it writes, read back with RegQueryValueExA.
#include "settings/settings.h"
#include "tests/wine/support/wine_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the settings store against the live HKEY_CURRENT_USER hive and checks the outcome through
// separate registry helpers, so a mistake shared by load and save would still show. Tests put
// values into the settings key, call the load or save functions, then inspect either the Settings
// global or the stored bytes. Settings, InstanceWindow and the single registry key are shared by
// the whole process, so the fixture resets them around each test, and two runs at once under one
// user would disturb each other. The table of expected types and lengths drives the full check of
// what an exit writes.
struct StoredValue {
    const char* name;
    DWORD type;
    // In bytes. For the REG_SZ entries it is the whole field, however short the text in it.
    DWORD length;
};

// Every value the exit writes, with the type and data length it must have.
const StoredValue Written[] = {
    {"AdjWndWdt", REG_DWORD, 4},  {"AdjWndHgt", REG_DWORD, 4},  {"AdjWndMax", REG_DWORD, 4},
    {"OptDefCol", REG_DWORD, 4},  {"OptAStart", REG_DWORD, 4},  {"OptStMin", REG_DWORD, 4},
    {"OptAHide", REG_DWORD, 4},   {"OptDefAct", REG_DWORD, 4},  {"OptHotKey", REG_DWORD, 4},
    {"OptHtKyVal", REG_DWORD, 4}, {"OptCapMode", REG_DWORD, 4}, {"OptAllMon", REG_DWORD, 4},
    {"OptMon", REG_DWORD, 4},
    {"OptMonW", REG_BINARY, 4},   {"OptMonH", REG_BINARY, 4},   {"OptUnits", REG_DWORD, 4},
    {"EdtPrgPath", REG_SZ, SettingsTextSize},  {"EdtTmpPath", REG_SZ, SettingsTextSize},  {"EdtFmt", REG_DWORD, 4},
    {"PrtSize", REG_DWORD, 4},
    {"PrtZoom", REG_DWORD, 4},    {"PrtPos", REG_DWORD, 4},     {"PrtNoClip", REG_DWORD, 4},
    {"PrtMrgTop", REG_BINARY, 4}, {"PrtMrgLft", REG_BINARY, 4}, {"PrtMrgBtm", REG_BINARY, 4},
    {"PrtMrgRgt", REG_BINARY, 4}, {"OptMagnify", REG_DWORD, 4}, {"OptPointer", REG_DWORD, 4},
    {"OptDelay", REG_DWORD, 4},   {"OptDlyHtKy", REG_DWORD, 4}, {"OptLstRgnX", REG_DWORD, 4},
    {"OptLstRgnY", REG_DWORD, 4}, {"OptLstRgnW", REG_DWORD, 4}, {"OptLstRgnH", REG_DWORD, 4},
    {"Pictrove", REG_DWORD, 4},
};

// A text value stored exactly as given, terminator or not.
bool WriteRawText(const char* name, const char* data, DWORD length)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, wt::SettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The length goes to the registry as given, with no strlen, which is how a text can be stored
    // without its terminator.
    LONG result = RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)data, length);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// The class string a key was created with.
std::string ClassOfKey(const char* path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "(no key)";
    char keyClass[64] = "";
    // On input this is the buffer size including the terminator; on return it is the class length
    // without it.
    DWORD length = sizeof keyClass;
    RegQueryInfoKeyA(key, keyClass, &length, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return keyClass;
}

class RealRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and InstanceWindow outlive a test, so they are reset together with the key;
        // otherwise a value left in memory could pass for one that was loaded.
        wt::DeleteSettings();
        Settings = DefaultSettings;
        InstanceWindow = 0;
    }
    void TearDown() override
    {
        wt::DeleteSettings();
        Settings = DefaultSettings;
        InstanceWindow = 0;
    }
    static wt::RegValue Setting(const char* name)
    {
        return wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, name);
    }
    // The start-up entry has the same value name as the instance value, but lives under RunKey
    // instead of the settings key.
    static wt::RegValue RunEntry()
    {
        return wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove");
    }
};

TEST_F(RealRegistry, EmptyHiveRoundTrip)
{
    // Windows applies a class string only when it creates a key, so the class check below means
    // something only if the key is absent here.
    ASSERT_FALSE(wt::KeyExists(HKEY_CURRENT_USER, wt::SettingsKey));
    LoadSettings();
    // A bytewise comparison: the tails of the text fields behind their terminators count too.
    EXPECT_EQ(0, std::memcmp(&DefaultSettings, &Settings, sizeof Settings));
    EXPECT_EQ(0u, InstanceWindow);

    std::strcpy(Settings.EdtPrgPath, "C:\\Ed\\x.exe");   // eleven characters
    Settings.OptCapMode = 2;
    Settings.PrtMrgLft = 0.1f;
    // Not zero, so that the stored 0 checked below shows that the exit writes zero and not the
    // current value.
    InstanceWindow = 0x00010ABC;
    SaveSettings();

    EXPECT_EQ("Pictrove", ClassOfKey(wt::SettingsKey));
    for (const StoredValue& expected : Written) {
        SCOPED_TRACE(expected.name);
        wt::RegValue value = Setting(expected.name);
        ASSERT_TRUE(value.found);
        EXPECT_EQ(expected.type, value.type);
        EXPECT_EQ(expected.length, value.data.size());
    }
    // The loop proves that each listed value is there; equal counts then prove that nothing else
    // was written.
    EXPECT_EQ(sizeof Written / sizeof Written[0],
              wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey).size());
    EXPECT_FALSE(Setting("AppPath").found);
    // Little-endian bytes of the float 0x42000000, which is 32.0, the default width.
    EXPECT_EQ(std::vector<BYTE>({0x00, 0x00, 0x00, 0x42}), Setting("OptMonW").data);
    EXPECT_EQ(0u, Setting("Pictrove").Dword());
    EXPECT_EQ(440u, Setting("AdjWndWdt").Dword());
    // The stored text is the full field: eleven characters, then zeros up to SettingsTextSize.
    std::vector<BYTE> editor(SettingsTextSize, 0);
    std::memcpy(editor.data(), "C:\\Ed\\x.exe", 11);
    EXPECT_EQ(editor, Setting("EdtPrgPath").data);
    EXPECT_FALSE(RunEntry().found);

    const SettingsRecord saved = Settings;
    // Wipes the changed values from memory, so the match with the saved copy can only come from
    // the registry.
    Settings = DefaultSettings;
    LoadSettings();
    EXPECT_EQ(0, std::memcmp(&saved, &Settings, sizeof Settings));
    EXPECT_STREQ("C:\\Ed\\x.exe", Settings.EdtPrgPath);
    EXPECT_EQ(0u, InstanceWindow);
}

TEST_F(RealRegistry, AutoStartEntryFollowsTheOption)
{
    ASSERT_TRUE(wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath", "C:\\Tools"));
    LoadSettings();
    ASSERT_STREQ("C:\\Tools", Settings.AppPath);

    Settings.OptAStart = 1;
    SaveSettings();
    wt::RegValue entry = RunEntry();
    ASSERT_TRUE(entry.found);
    EXPECT_EQ((DWORD)REG_SZ, entry.type);
    // Two quotes, 8 characters of folder, a backslash and 12 of file name make 23; the terminator
    // is the 24th byte.
    EXPECT_EQ(24u, entry.data.size());
    EXPECT_EQ("\"C:\\Tools\\Pictrove.exe\"", entry.Text());
    // AppPath belongs to the installation: the exit leaves it as it was.
    EXPECT_EQ("C:\\Tools", Setting("AppPath").Text());

    Settings.OptAStart = 0;
    SaveSettings();
    EXPECT_FALSE(RunEntry().found);
    SaveSettings();   // deleting an absent entry is no error
    EXPECT_FALSE(RunEntry().found);
}

TEST_F(RealRegistry, UnfitNumbersKeepDefaultsAndTextsAreTerminatedAndKept)
{
    // Twice the size of the number it is stored for; the two-byte array below is too short for a
    // four-byte float.
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const BYTE two[2] = {9, 9};
    // The registry counts a terminator the caller left out when the byte after the data is
    // zero, so the source runs on past the field's size written.
    const size_t field = SettingsTextSize, kept = field - 1;
    std::vector<char> unterminated(field + 40, 'x');
    std::vector<char> tooLong(field + 140, 'y');
    ASSERT_TRUE(wt::WriteBinary(HKEY_CURRENT_USER, wt::SettingsKey, "PrtZoom", eight, 8));
    ASSERT_TRUE(wt::WriteBinary(HKEY_CURRENT_USER, wt::SettingsKey, "OptMonW", two, 2));
    ASSERT_TRUE(WriteRawText("EdtPrgPath", unterminated.data(), field));
    ASSERT_TRUE(WriteRawText("EdtTmpPath", tooLong.data(), field + 40));
    ASSERT_TRUE(wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptMon", 12));
    LoadSettings();

    EXPECT_EQ(100, Settings.PrtZoom);
    EXPECT_EQ(32.0f, Settings.OptMonW);
    EXPECT_EQ(std::string(kept, 'x'), Settings.EdtPrgPath);
    // The last place of the field goes to the terminator, so one of the stored characters is given
    // up.
    EXPECT_EQ('\0', Settings.EdtPrgPath[kept]);
    // Longer than its field: its start is kept, and the next save does not wipe it.
    EXPECT_EQ(std::string(kept, 'y'), Settings.EdtTmpPath);
    EXPECT_EQ(12, Settings.OptMon);
    float width = 0, height = 0;
    MonitorRowSize(Settings.OptMon, &width, &height);
    // The number 12 is neither refused nor replaced by a default; MonitorRowSize answers it with
    // this huge width.
    EXPECT_EQ(3e38f, width);
    SaveSettings();
    EXPECT_EQ(std::string(kept, 'y'), Setting("EdtTmpPath").Text());
}

// A key that refuses writing is read as far as it can be, and marked, so that the start-up tells
// the user that nothing will be saved.
// The real registry hands the store each value's type: "All monitors" is taken from a DWORD only.
TEST_F(RealRegistry, AllMonitorsIsReadFromADwordOfZeroOrOneOnly)
{
    // The same four bytes are stored under each type, so only the type can make the results
    // differ.
    const DWORD one = 1;
    struct Case {
        const char* what;
        DWORD type;
        // Also the number expected after the save, which writes a DWORD again whatever type was
        // found.
        int32_t loaded;
    } cases[] = {{"DWORD", REG_DWORD, 1}, {"binary", REG_BINARY, 0}, {"big-endian DWORD", REG_DWORD_BIG_ENDIAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the test, not per case, so each round clears the key itself.
        wt::DeleteSettings();
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, wt::SettingsKey, 0, nullptr, 0, KEY_SET_VALUE,
                                                 nullptr, &key, nullptr));
        RegSetValueExA(key, "OptAllMon", 0, c.type, (const BYTE*)&one, sizeof one);
        RegCloseKey(key);
        Settings = DefaultSettings;
        LoadSettings();
        EXPECT_EQ(c.loaded, Settings.OptAllMon);
        SaveSettings();
        wt::RegValue saved = Setting("OptAllMon");
        EXPECT_EQ(DWORD(REG_DWORD), saved.type);
        EXPECT_EQ(DWORD(c.loaded), saved.Dword());
    }
}

TEST_F(RealRegistry, KeyThatRefusesWritingIsReadAndMarked)
{
    struct Case {
        const char* what;
        bool (*arrange)();
        // The locked key can still be read and gives the stored 300; the dangling link leads to no
        // value, so the default 100 stays.
        int32_t zoom;   // what the load finds
    } cases[] = {
        {"an access list that lets nobody write", wt::LockSettingsKey, 300},
        {"a link to a key that does not exist", wt::MakeSettingsKeyADanglingLink, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wt::DeleteSettings();
        // Has to come before arrange, after which the key takes no more writes.
        ASSERT_TRUE(wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "PrtZoom", 300));
        ASSERT_TRUE(c.arrange());
        Settings = DefaultSettings;
        LoadSettings();
        EXPECT_TRUE(SettingsReadOnly);
        EXPECT_EQ(c.zoom, Settings.PrtZoom);
        // Differs from both 300 and 100, so finding 55 afterwards could only mean that the save
        // got through.
        Settings.PrtZoom = 55;
        SaveRunningSettings();   // reaches nothing, and fails quietly
        EXPECT_NE(55u, Setting("PrtZoom").Dword());
    }
    // The fixture does not reset SettingsReadOnly; this load from a fresh key shows the mark being
    // cleared, and leaves it clear for later tests.
    wt::DeleteSettings();
    LoadSettings();
    EXPECT_FALSE(SettingsReadOnly);
    // Only the load has run since the key was deleted, so it is the load that creates it.
    EXPECT_TRUE(wt::KeyExists(HKEY_CURRENT_USER, wt::SettingsKey));
}

TEST_F(RealRegistry, InstanceValueWrittenAtStartIsLoadedByTheNextStart)
{
    WriteInstanceValue(0x0003012E);
    wt::RegValue value = Setting("Pictrove");
    ASSERT_TRUE(value.found);
    EXPECT_EQ((DWORD)REG_DWORD, value.type);
    EXPECT_EQ(4u, value.data.size());
    EXPECT_EQ(0x0003012Eu, value.Dword());

    LoadSettings();
    // SetUp left InstanceWindow at 0, so this number must have come from the registry.
    EXPECT_EQ(0x0003012Eu, InstanceWindow);
}

}  // namespace
