// Wine-side tests of the length dialogs: custom monitor size through Pictrove.exe, page margins in this process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/measure_dialogs.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "shell/shell_link_setup.h"
#include "tests/wine/pages_options_support.h"

using namespace opttest;

namespace {

// Drives two dialogs that take lengths in centimetres or inches, and compares their texts with
// what gets stored. CustomSizeTest works on the running program: it stores settings, starts it,
// answers the dialog, and reads the result from the registry. MarginsTest calls PageMarginsDialog
// on a second thread, because the call returns only when the dialog closes, and looks at the
// Settings global directly. Stored lengths are centimetres in both; inches exist only in the
// fields, so expected values follow from the factor 2.54. Unit 0 is centimetres, unit 1 inches.
void SetText(HWND dialog, int id, const char* text)
{
    // The system carries the text of WM_SETTEXT across processes, so this works for the program's
    // dialogs as well as for those of this process.
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, (LPARAM)text);
}

std::string Text(HWND dialog, int id)
{
    return wt::TextOf(GetDlgItem(dialog, id));
}

// In the monitor list row 0 is "Ignore", row 1 the custom size and row 4 the 17 inch preset. Tests
// that loop must quit the program before the next Start, as they reuse `app`.
class CustomSizeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Also reached when a test stops at an assertion. The program is closed first, since one
        // still running could write settings again after the deletion.
        wt::Close(&app);
        wt::DeleteSettings();
    }
    // A failed assertion here leaves only this helper, and the calling test goes on.
    void Start(DWORD units, DWORD monitor)
    {
        Stored stored;
        stored.dwords = {{"OptUnits", units}, {"OptMon", monitor}};
        ASSERT_TRUE(StartWithStored(stored, &app));
        ASSERT_TRUE(ShowOptionsPage(app));
        page = OptionsPage(app);
    }
    HWND WaitDialog() { return WaitCaption(app, "Custom monitor size"); }
    bool WaitGone(HWND dialog)
    {
        // A dialog counts as gone when it is destroyed or merely hidden.
        return wt::WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 3000);
    }
    wt::App app;
    HWND page = nullptr;
};

struct OpenCase {
    DWORD units;
    const char* width;
    const char* height;
};

TEST_F(CustomSizeTest, CustomAfterARowStartsFromItAndCancelKeepsCustom)
{
    // 32 / 2.54 = 12.598 shows as 12.60, and 24 / 2.54 = 9.449 as 9.45.
    const OpenCase cases[] = {{1, "12.60", "9.45"}, {0, "32.00", "24.00"}};
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.units);
        Start(c.units, 0);
        Choose(page, IDC_MONITOR, 4);   // 17 inch: 32 x 24 cm
        // Row 4 must have taken effect before the custom row is chosen, because the dialog starts
        // from the size of the row before.
        ASSERT_TRUE(wt::WaitFor([&] { return Selected(page, IDC_MONITOR) == 4; }, 2000));
        Choose(page, IDC_MONITOR, 1);
        HWND dialog = WaitDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(c.width, Text(dialog, IDC_MONWIDTH));
        EXPECT_EQ(c.height, Text(dialog, IDC_MONHEIGHT));
        EXPECT_EQ((int)c.units, Selected(dialog, IDC_UNITS));
        if (c.units == 1)
            wt::TakeScreenshot("pages_options_custom_size");
        PostClick(dialog, IDCANCEL);
        ASSERT_TRUE(WaitGone(dialog));
        EXPECT_EQ(1, Selected(page, IDC_MONITOR));
        QuitInOrder(&app);
        EXPECT_EQ(1u, StoredDword("OptMon"));
        // The exact preset is kept, not the rounded inches that were on show: 12.60 inches would
        // have given 32.004.
        EXPECT_EQ(32.0f, StoredFloat("OptMonW"));
        EXPECT_EQ(24.0f, StoredFloat("OptMonH"));
        EXPECT_EQ(c.units, StoredDword("OptUnits"));
    }
}

TEST_F(CustomSizeTest, AfterIgnoreTheDialogStartsFromTheFirstPreset)
{
    // 26.4 / 2.54 = 10.394 shows as 10.39, and 19.8 / 2.54 = 7.795 as 7.80.
    const OpenCase cases[] = {{0, "26.40", "19.80"}, {1, "10.39", "7.80"}};
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.units);
        Start(c.units, 4);
        Choose(page, IDC_MONITOR, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return Selected(page, IDC_MONITOR) == 0; }, 2000));
        PostClick(page, IDC_CUSTOM);
        HWND dialog = WaitDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(c.width, Text(dialog, IDC_MONWIDTH));
        EXPECT_EQ(c.height, Text(dialog, IDC_MONHEIGHT));
        // Escape cancels: "Ignore" stays chosen, the preset stays the live size.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitGone(dialog));
        EXPECT_EQ(0, Selected(page, IDC_MONITOR));
        QuitInOrder(&app);
        EXPECT_EQ(0u, StoredDword("OptMon"));
        EXPECT_EQ(26.4f, StoredFloat("OptMonW"));
        EXPECT_EQ(19.8f, StoredFloat("OptMonH"));
    }
}

// OK also puts the settings into the registry at once: a crash right after it loses nothing.
TEST_F(CustomSizeTest, OkUnchangedInInchesStoresWhatTheTextsSay)
{
    Start(1, 4);
    PostClick(page, IDC_CUSTOM);
    HWND dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    PostClick(dialog, IDOK);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(1, Selected(page, IDC_MONITOR));
    // Read while the program is still running, so the values can't come from the writing at its
    // end.
    EXPECT_TRUE(wt::WaitFor([] { return StoredDword("OptMon") == 1; }, 2000));
    EXPECT_EQ(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(app.main)), StoredDword("Pictrove"))
        << "the instance value still names the running window";
    // OK takes the rounded texts at their word: 12.60 * 2.54 = 32.004 and 9.45 * 2.54 = 24.003, no
    // longer the preset's 32 and 24.
    EXPECT_NEAR(32.004, StoredFloat("OptMonW"), 1e-4);
    EXPECT_NEAR(24.003, StoredFloat("OptMonH"), 1e-4);
}

TEST_F(CustomSizeTest, RefusedTextsKeepTheDialogOpenOnTheBadField)
{
    Start(0, 4);
    PostClick(page, IDC_CUSTOM);
    HWND dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    // Not numbers; and numbers that are no monitor size: none, below 0, beyond a float, so
    // small that it is 0 as a float.
    const char* const refused[] = {"   ", "12,5", "30 cm", "", "0", "-5", "1e39", "1e-50"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        SetText(dialog, IDC_MONHEIGHT, text);
        PostClick(dialog, IDOK);
        HWND box = WaitMessage(app, 5000);
        ASSERT_TRUE(box);
        EXPECT_EQ(std::string("Invalid number: ") + text, MessageText(box));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        // The box holds the focus while it is open, so it has to be gone before the focus of the
        // field can be checked.
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 3000));
        HWND field = GetDlgItem(dialog, IDC_MONHEIGHT);
        EXPECT_TRUE(wt::WaitFor([&] { return wt::FocusOf(app.main) == field; }, 2000));
        // The whole refused text is selected, ready to be typed over: (0, 4) for "12,5", and (0,
        // 0) for the empty one.
        EXPECT_EQ(std::make_pair(0, (int)strlen(text)), EditSelection(field));
        EXPECT_TRUE(IsWindowVisible(dialog));
    }
    // The failure mark itself is refused without a word.
    SetText(dialog, IDC_MONHEIGHT, "-666666.666");
    PostClick(dialog, IDOK);
    // Proves that no box appears, so the full time is spent when the test passes; hence the short
    // limit.
    EXPECT_FALSE(WaitMessage(app, 700));
    EXPECT_TRUE(IsWindowVisible(dialog));

    // Corrected: exponents are numbers; both stored in centimetres.
    SetText(dialog, IDC_MONWIDTH, "1e1");
    SetText(dialog, IDC_MONHEIGHT, "0.5");
    PostClick(dialog, IDOK);
    ASSERT_TRUE(WaitGone(dialog));
    QuitInOrder(&app);
    EXPECT_EQ(1u, StoredDword("OptMon"));
    EXPECT_EQ(10.0f, StoredFloat("OptMonW"));
    EXPECT_EQ(0.5f, StoredFloat("OptMonH"));
}

TEST_F(CustomSizeTest, SwitchingUnitsConvertsTheFieldsAndStaysAfterCancel)
{
    Start(1, 4);
    PostClick(page, IDC_CUSTOM);
    HWND dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    ASSERT_EQ("12.60", Text(dialog, IDC_MONWIDTH));
    Choose(dialog, IDC_UNITS, 0);
    // 12.60 * 2.54 = 32.004 shows as 32.00, and 32.00 / 2.54 goes back to 12.60, so switching to
    // and fro does not make the texts drift.
    EXPECT_TRUE(wt::WaitFor([&] { return Text(dialog, IDC_MONWIDTH) == "32.00"; }, 2000));
    EXPECT_EQ("24.00", Text(dialog, IDC_MONHEIGHT));
    Choose(dialog, IDC_UNITS, 1);
    EXPECT_TRUE(wt::WaitFor([&] { return Text(dialog, IDC_MONWIDTH) == "12.60"; }, 2000));
    EXPECT_EQ("9.45", Text(dialog, IDC_MONHEIGHT));

    // A bad width stops the switch: the height keeps its old text, in the old unit.
    SetText(dialog, IDC_MONWIDTH, "x");
    Choose(dialog, IDC_UNITS, 0);
    HWND box = WaitMessage(app, 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ("Invalid number: x", MessageText(box));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 3000));
    // Had the switch gone on past the bad width, this would read 24.00.
    EXPECT_EQ("9.45", Text(dialog, IDC_MONHEIGHT));

    PostClick(dialog, IDCANCEL);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(4, Selected(page, IDC_MONITOR));   // Cancel from the button leaves the row
    // The switch to "cm" holds for the next dialog, though this one was cancelled.
    PostClick(page, IDC_CUSTOM);
    dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    // The last unit chosen was "cm", in the very switch that the bad width stopped. That choice
    // counts even so.
    EXPECT_EQ(0, Selected(dialog, IDC_UNITS));
    EXPECT_EQ("32.00", Text(dialog, IDC_MONWIDTH));
    PostClick(dialog, IDCANCEL);
    ASSERT_TRUE(WaitGone(dialog));
    QuitInOrder(&app);
    EXPECT_EQ(0u, StoredDword("OptUnits"));
    EXPECT_EQ(4u, StoredDword("OptMon"));
}

// The page margins dialog runs here, in the test's own process over the program's resources,
// on a thread of its own; the test drives it from outside as a user's clicks would.
class MarginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpShellLink(GetModuleHandleA(nullptr));
        // Settings is a global of this process, so it is reset before and after each test to keep
        // margins from leaking between them.
        Settings = DefaultSettings;
        self.pid = GetCurrentProcessId();
    }
    void TearDown() override
    {
        // A handle is still here only if the test stopped before Finish. The thread writes into
        // this fixture, so it needs to end before the fixture goes.
        if (thread) {
            WaitForSingleObject(thread, 5000);
            CloseHandle(thread);
        }
        Settings = DefaultSettings;
    }
    static DWORD WINAPI Run(void* result)
    {
        *(INT_PTR*)result = PageMarginsDialog(nullptr);
        return 0;
    }
    HWND Open()
    {
        // Neither 1 (OK) nor 2 (Cancel), so a dialog that has not returned can't pass for an
        // answered one.
        result = -99;
        thread = CreateThread(nullptr, 0, Run, &result, 0, nullptr);
        HWND dialog = nullptr;
        wt::WaitFor([&] {
            dialog = wt::FindTopWindow(self.pid, "#32770", "Page margins");
            return dialog && IsWindowVisible(dialog);
        }, 5000);
        return dialog;
    }
    // Waits for the dialog's thread, after which Settings can be read without racing it. Clearing
    // the handle keeps TearDown from closing it a second time.
    INT_PTR Finish()
    {
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        thread = nullptr;
        return result;
    }
    HWND WaitMessageHere(DWORD timeoutMs)
    {
        HWND found = nullptr;
        wt::WaitFor([&] {
            found = wt::FindTopWindow(self.pid, "#32770", "Pictrove");
            return found && IsWindowVisible(found);
        }, timeoutMs);
        // Checked again because after a timeout `found` may still name a window that is hidden.
        return found && IsWindowVisible(found) ? found : nullptr;
    }
    wt::App self;
    HANDLE thread = nullptr;
    INT_PTR result = 0;
};

// The arrays of texts and stored values in the tests follow this order, so the third margin is the
// bottom one.
const int MarginIds[] = {IDC_MRGTOP, IDC_MRGLEFT, IDC_MRGBOTTOM, IDC_MRGRIGHT};

TEST_F(MarginsTest, ShowsStoredMarginsInTheChosenUnit)
{
    // The values must be in Settings before Open, since the dialog fills its fields from there.
    Settings.OptUnits = 0;
    Settings.PrtMrgTop = 1.5f;
    Settings.PrtMrgLft = 2.0f;
    Settings.PrtMrgBtm = 0.25f;
    Settings.PrtMrgRgt = -1.0f;
    HWND dialog = Open();
    ASSERT_TRUE(dialog);
    const char* const cm[] = {"1.50", "2.00", "0.25", "-1.00"};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(cm[i], Text(dialog, MarginIds[i]));
    EXPECT_EQ(0, Selected(dialog, IDC_UNITS));
    wt::TakeScreenshot("pages_options_margins");
    Choose(dialog, IDC_UNITS, 1);
    EXPECT_TRUE(wt::WaitFor([&] { return Text(dialog, IDC_MRGTOP) == "0.59"; }, 2000));
    // For example 1.5 / 2.54 = 0.591 shows as 0.59, and -1 / 2.54 = -0.394 as -0.39.
    const char* const inch[] = {"0.59", "0.79", "0.10", "-0.39"};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(inch[i], Text(dialog, MarginIds[i]));
    PostMessageA(dialog, WM_CLOSE, 0, 0);   // the close box cancels
    EXPECT_EQ(2, Finish());
    // Cancel keeps the new unit but leaves the margins alone: 0.59 inches taken back would have
    // made 1.4986 of the 1.5.
    EXPECT_EQ(1, Settings.OptUnits);
    EXPECT_EQ(1.5f, Settings.PrtMrgTop);
    EXPECT_EQ(-1.0f, Settings.PrtMrgRgt);
}

// OK with a bad third margin stores none of the four; corrected, all four are stored. Bad is a
// text that is no number, or a margin beyond a float (here after the inch factor); a margin of 0
// or below is a margin, which printing raises to the printer's border.
TEST_F(MarginsTest, ABadThirdMarginStoresNoneUntilCorrected)
{
    // "3;" fails for the character after the number. 2e38 fits a float by itself, but times 2.54
    // it is 5.08e38, above the largest float of about 3.4e38.
    const struct {
        int32_t units;
        const char* texts[4];
        const char* corrected;
        float stored[4];
    } cases[] = {
        {0, {"1", "2.5", "3;", "4e0"}, "3", {1.0f, 2.5f, 3.0f, 4.0f}},
        {1, {"0", "-1", "2e38", "1"}, "2", {0.0f, -2.54f, 5.08f, 2.54f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts[2]);
        Settings = DefaultSettings;
        Settings.OptUnits = c.units;
        HWND dialog = Open();
        ASSERT_TRUE(dialog);
        for (int i = 0; i < 4; i++)
            SetText(dialog, MarginIds[i], c.texts[i]);
        PostClick(dialog, IDOK);
        HWND box = WaitMessageHere(5000);
        ASSERT_TRUE(box);
        EXPECT_EQ(std::string("Invalid number: ") + c.texts[2], MessageText(box));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindowVisible(box); }, 3000));
        EXPECT_TRUE(IsWindowVisible(dialog));
        // In the first case the top and left texts, 1 and 2.5, are good by themselves and would
        // show up here if margins were stored one by one.
        EXPECT_EQ(0.0f, Settings.PrtMrgTop);
        EXPECT_EQ(0.0f, Settings.PrtMrgLft);

        SetText(dialog, IDC_MRGBOTTOM, c.corrected);
        PostClick(dialog, IDOK);
        EXPECT_EQ(1, Finish());
        EXPECT_EQ(c.stored[0], Settings.PrtMrgTop);
        EXPECT_EQ(c.stored[1], Settings.PrtMrgLft);
        EXPECT_EQ(c.stored[2], Settings.PrtMrgBtm);
        EXPECT_EQ(c.stored[3], Settings.PrtMrgRgt);
    }
}

TEST_F(MarginsTest, OkInInchesStoresSinglePrecisionCentimetres)
{
    Settings.OptUnits = 1;
    HWND dialog = Open();
    ASSERT_TRUE(dialog);
    for (int id : MarginIds)
        EXPECT_EQ("0.00", Text(dialog, id));
    SetText(dialog, IDC_MRGTOP, "1");
    SetText(dialog, IDC_MRGRIGHT, "0.5");
    PostClick(dialog, IDOK);
    EXPECT_EQ(1, Finish());
    // 1 * 2.54 and 0.5 * 2.54 are compared exactly as floats, without a tolerance.
    EXPECT_EQ(2.54f, Settings.PrtMrgTop);
    EXPECT_EQ(1.27f, Settings.PrtMrgRgt);
    EXPECT_EQ(0.0f, Settings.PrtMrgBtm);
}

TEST_F(MarginsTest, AHandEditedUnitShowsCentimetres)
{
    // 5 is neither of the two units. The field shows 2.54 unconverted, where inches would give
    // 1.00, and OK replaces the 5 with 0.
    Settings.OptUnits = 5;
    Settings.PrtMrgTop = 2.54f;
    HWND dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ("2.54", Text(dialog, IDC_MRGTOP));
    EXPECT_EQ(0, Selected(dialog, IDC_UNITS));
    PostClick(dialog, IDOK);
    EXPECT_EQ(1, Finish());
    EXPECT_EQ(0, Settings.OptUnits);
    EXPECT_EQ(2.54f, Settings.PrtMrgTop);
}

}  // namespace
