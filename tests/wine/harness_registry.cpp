// Pictrove.exe started on an empty hive and ended in order leaves every setting in the registry with its type and length.
#include "tests/wine/support/wine_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;   // the exact stored bytes
};

std::vector<BYTE> Dword(DWORD value) {
    return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

// Written out as bytes rather than computed, so a wrong byte order or a double would show.
const std::vector<BYTE> FloatZero = {0x00, 0x00, 0x00, 0x00};
const std::vector<BYTE> Float32 = {0x00, 0x00, 0x00, 0x42};   // 32.0f
const std::vector<BYTE> Float24 = {0x00, 0x00, 0xC0, 0x41};   // 24.0f
// The whole field: room for 259 UTF-16 units in UTF-8 (777 bytes) and the zero.
const std::vector<BYTE> EmptyText(778, 0);

// Every value the orderly end writes on a fresh hive, with its default.
const std::vector<Expected>& SavedDefaults() {
    static const std::vector<Expected> values = {
        {"AdjWndWdt", REG_DWORD, Dword(440)},  {"AdjWndHgt", REG_DWORD, Dword(320)},
        {"AdjWndMax", REG_DWORD, Dword(0)},    {"OptDefCol", REG_DWORD, Dword(0)},
        {"OptAStart", REG_DWORD, Dword(0)},    {"OptStMin", REG_DWORD, Dword(0)},
        {"OptAHide", REG_DWORD, Dword(1)},     {"OptDefAct", REG_DWORD, Dword(0)},
        {"OptHotKey", REG_DWORD, Dword(0)},    {"OptHtKyVal", REG_DWORD, Dword(0x2C)},
        {"OptCapMode", REG_DWORD, Dword(0)},   {"OptAllMon", REG_DWORD, Dword(0)},
        {"OptMon", REG_DWORD, Dword(0)},
        {"OptMonW", REG_BINARY, Float32},      {"OptMonH", REG_BINARY, Float24},
        {"OptUnits", REG_DWORD, Dword(1)},     {"EdtPrgPath", REG_SZ, EmptyText},
        {"EdtTmpPath", REG_SZ, EmptyText},     {"EdtFmt", REG_DWORD, Dword(1)},   // PNG in a fresh hive
        {"PrtSize", REG_DWORD, Dword(0)},
        {"PrtZoom", REG_DWORD, Dword(100)},    {"PrtPos", REG_DWORD, Dword(0)},
        {"PrtNoClip", REG_DWORD, Dword(1)},    {"PrtMrgTop", REG_BINARY, FloatZero},
        {"PrtMrgLft", REG_BINARY, FloatZero},  {"PrtMrgBtm", REG_BINARY, FloatZero},
        {"PrtMrgRgt", REG_BINARY, FloatZero},  {"OptMagnify", REG_DWORD, Dword(1)},
        {"OptPointer", REG_DWORD, Dword(0)},   {"OptDelay", REG_DWORD, Dword(5)},
        {"OptDlyHtKy", REG_DWORD, Dword(0x012C)}, {"OptLstRgnX", REG_DWORD, Dword(0)},
        {"OptLstRgnY", REG_DWORD, Dword(0)},   {"OptLstRgnW", REG_DWORD, Dword(0)},
        {"OptLstRgnH", REG_DWORD, Dword(0)},
        {"Pictrove", REG_DWORD, Dword(0)},   // the instance value
    };
    return values;
}

std::string Hex(const std::vector<BYTE>& bytes) {
    std::string text;
    char part[4];
    for (size_t i = 0; i < bytes.size() && i < 16; ++i) {
        snprintf(part, sizeof part, "%02X ", bytes[i]);
        text += part;
    }
    if (bytes.size() > 16) text += "...";
    return text;
}

class FreshHive : public ::testing::Test {
protected:
    wt::App app;

    void SetUp() override {
        ASSERT_FALSE(wt::PictroveExe().empty()) << "run through tools/wine/run-wine-test";
        wt::DeleteSettings();
        ASSERT_FALSE(wt::KeyExists(HKEY_CURRENT_USER, wt::SettingsKey));
    }

    void TearDown() override {
        wt::Close(&app);
        wt::DeleteSettings();
    }

    // Starts the program and checks what a running instance shows in the registry.
    void StartAndCheckInstance() {
        ASSERT_TRUE(wt::StartPictrove(&app));
        wt::RegValue instance = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove");
        ASSERT_TRUE(instance.found) << "no instance value while running";
        EXPECT_EQ(instance.type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(instance.Dword(), static_cast<DWORD>(reinterpret_cast<UINT_PTR>(app.main)))
            << "the instance value does not name the main window";
    }
};

enum class Ending { QuitCommand, EndSession };

class OrderlyEnd : public FreshHive, public ::testing::WithParamInterface<Ending> {};

TEST_P(OrderlyEnd, WritesEveryDefaultWithItsTypeAndLength) {
    ASSERT_NO_FATAL_FAILURE(StartAndCheckInstance());
    ASSERT_TRUE(app.main);
    DWORD code = 12345;
    if (GetParam() == Ending::QuitCommand) {
        ASSERT_TRUE(wt::Quit(app, 10000, &code)) << "did not end after command 1003";
    } else {
        // The reply is not checked: a dialog that destroys itself while answering replies 0.
        ASSERT_TRUE(wt::EndSession(app, 10000, &code)) << "did not end after WM_QUERYENDSESSION";
    }
    EXPECT_EQ(code, 0u);

    for (const Expected& e : SavedDefaults()) {
        SCOPED_TRACE(e.name);
        wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, e.name);
        ASSERT_TRUE(value.found) << "missing";
        EXPECT_EQ(value.type, e.type);
        EXPECT_EQ(value.data.size(), e.data.size());
        EXPECT_TRUE(value.data == e.data) << "stored " << Hex(value.data) << "expected " << Hex(e.data);
    }
    // Nothing else: AppPath is never written, and no value under another name.
    std::vector<std::string> names = wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey);
    for (const std::string& name : names) {
        bool listed = std::any_of(SavedDefaults().begin(), SavedDefaults().end(),
                                  [&](const Expected& e) { return _stricmp(e.name, name.c_str()) == 0; });
        EXPECT_TRUE(listed) << "unexpected value " << name;
    }
    // Automatic start is off by default, so there is no Run entry.
    EXPECT_FALSE(wt::ReadValue(HKEY_CURRENT_USER, wt::RunKey, "Pictrove").found);
    // The process has gone with everything it showed.
    EXPECT_TRUE(wt::TopWindowsOf(app.pid).empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, OrderlyEnd, ::testing::Values(Ending::QuitCommand, Ending::EndSession),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return info.param == Ending::QuitCommand ? "QuitCommand" : "EndSession";
                         });

// A killed process saves nothing: the key holds only the instance value, naming the dead window.
TEST_F(FreshHive, KilledRunSavesNoSettings) {
    ASSERT_NO_FATAL_FAILURE(StartAndCheckInstance());
    DWORD main = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(app.main));
    wt::Kill(app);
    std::vector<std::string> names = wt::ValueNames(HKEY_CURRENT_USER, wt::SettingsKey);
    ASSERT_EQ(names.size(), 1u) << "first value: " << (names.empty() ? "" : names[0]);
    EXPECT_EQ(names[0], "Pictrove");
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove").Dword(), main);
}

}  // namespace
