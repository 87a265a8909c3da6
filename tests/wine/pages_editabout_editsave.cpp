// Wine-side tests of the Edit / Save page through Pictrove.exe: fields, typing, browsing, the command button.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/pages_editabout_support.h"
#include "tests/wine/shell_support.h"

using namespace eatest;

namespace {

const std::string Work = "C:\\editsave";

class EditSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA(Work.c_str(), nullptr);
    }
    void TearDown() override
    {
        wt::Close(&app);
        wt::DeleteSettings();
    }
    std::string Field(int id) { return wt::TextOf(GetDlgItem(page, id)); }
    std::string CommandCaption() { return wt::TextOf(GetDlgItem(app.main, CommandButtonId)); }

    wt::App app;
    HWND page = nullptr;
};

std::string Letters(size_t count, char first)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>(first + i % 26);
    return text;
}

TEST_F(EditSave, FieldsShowStoredTextsAndTheButtonNamesThePage)
{
    const std::string editor = "C:\\Program Files\\Paint Tool\\paint.exe";
    const std::string series = "D:\\shots\\" + Letters(250, 'a');  // 259 characters, the most a setting holds
    ASSERT_EQ(series.size(), 259u);
    page = StartOnPage(&app, EditSaveTab, editor, series);
    ASSERT_TRUE(page);
    EXPECT_EQ(Field(EditorFieldId), editor);
    EXPECT_EQ(Field(SeriesFieldId), series);
    EXPECT_TRUE(wt::WaitFor([&] { return CommandCaption() == "&Edit"; }, 3000)) << CommandCaption();
    wt::TakeScreenshot("pages_editabout_editsave");

    ASSERT_TRUE(ClickTab(app.main, OptionsTab));
    EXPECT_TRUE(wt::WaitFor([&] { return CommandCaption() == "&New"; }, 3000)) << CommandCaption();
    ASSERT_TRUE(ClickTab(app.main, EditSaveTab));
    EXPECT_TRUE(wt::WaitFor([&] { return CommandCaption() == "&Edit"; }, 3000)) << CommandCaption();

    // Nothing was changed, so the same texts are written back.
    EXPECT_EQ(QuitAndReadText(&app, "EdtTmpPath"), series);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtPrgPath").Text(), editor);
}

TEST_F(EditSave, TypingIsKeptAsTypedInTheFieldsSetting)
{
    struct {
        int field;
        const char* setting;
        std::string stored;
        bool clearFirst;
        std::string typed;
        std::string kept;
    } const cases[] = {
        {EditorFieldId, "EdtPrgPath", "", false, "C:\\Tools\\My Paint.exe", "C:\\Tools\\My Paint.exe"},
        {EditorFieldId, "EdtPrgPath", "C:\\old\\editor.exe", true, "", ""},
        {EditorFieldId, "EdtPrgPath", "C:\\old\\editor.exe", false, "x", "C:\\old\\editor.exex"},
        {SeriesFieldId, "EdtTmpPath", "C:\\shots\\a.bmp", true, "E:\\series\\shot.BMP", "E:\\series\\shot.BMP"},
        // Lower case: no Shift to hold for 300 keys, which Wine may drop under load.
        {SeriesFieldId, "EdtTmpPath", "", false, Letters(300, 'a'), Letters(259, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " stored \"" << c.stored << "\" typed " << c.typed.size());
        const bool editor = c.field == EditorFieldId;
        page = StartOnPage(&app, EditSaveTab, editor ? c.stored : "", editor ? "" : c.stored);
        ASSERT_TRUE(page);
        HWND field = GetDlgItem(page, c.field);
        wt::ClickInto(field);
        wt::KeyPress(VK_END);
        if (c.clearFirst)
            ClearFocusedField();
        wt::TypeText(c.typed.c_str());
        ASSERT_TRUE(wt::WaitFor([&] { return wt::TextOf(field) == c.kept; }, 10000)) << wt::TextOf(field);
        EXPECT_EQ(QuitAndReadText(&app, c.setting), c.kept);
    }
}

TEST_F(EditSave, TextPutIntoTheFieldIsCutTo259)
{
    // Text set from outside (as a paste would) bypasses the typing limit: the setting still holds 259.
    page = StartOnPage(&app, EditSaveTab, "C:\\a.exe", "C:\\b.bmp");
    ASSERT_TRUE(page);
    const std::string longText = Letters(300, 'a');
    SendMessageA(GetDlgItem(page, EditorFieldId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    SendMessageA(GetDlgItem(page, SeriesFieldId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(QuitAndReadText(&app, "EdtPrgPath"), longText.substr(0, 259));
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath").Text(), "");
}

TEST_F(EditSave, ClearedEditorFieldTakesEffectAtOnce)
{
    // With a capture held, the page's command button runs the editor hand-off at once: after the
    // field is cleared it finds no editor, without the program ending in between.
    wt::DeleteSettings();
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode", 2);  // Screen: the hot-key captures at once
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptDefAct", 0);
    wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtPrgPath", "C:\\nowhere\\editor.exe");
    ASSERT_TRUE(shelltest::StartReady(&app));
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
    wt::KeyPress(VK_SNAPSHOT);
    // No action ran, so the main window opens on the Actions page.
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != FALSE; }, 10000));
    ASSERT_TRUE(ClickTab(app.main, EditSaveTab));
    page = shelltest::PageHolding(app.main, EditorFieldId);
    wt::ClickInto(GetDlgItem(page, EditorFieldId));
    ClearFocusedField();
    ASSERT_TRUE(wt::WaitFor([&] { return Field(EditorFieldId).empty(); }, 5000));
    wt::ClickCentre(GetDlgItem(app.main, CommandButtonId));
    HWND box = WaitDialogOf(app, 10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(shelltest::MessageBoxText(box), "No editor specified!\nPlease check the edit options.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitDialogsGone(app, 5000));
}

// Opens a browse dialog with a click on its button and checks what it offers.
HWND OpenBrowse(const wt::App& app, HWND page, int button, const char* firstFilter)
{
    wt::ClickCentre(GetDlgItem(page, button));
    HWND dialog = nullptr;
    wt::WaitFor([&] { return (dialog = WaitDialogOf(app, 100)) && wt::FileDialogNameField(dialog); }, 10000);
    if (!dialog)
        return nullptr;
    // Owned by the page, which the system turns into the page's top-level window.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), GetAncestor(page, GA_ROOT));
    EXPECT_EQ(wt::TextOf(wt::FileDialogNameField(dialog)), "");
    EXPECT_EQ(wt::TextOf(GetDlgItem(dialog, 1136)), firstFilter);  // the file-type combo
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1040)));        // read-only check box
    return dialog;
}

void TypeNameAndConfirm(HWND dialog, const std::string& name)
{
    SetForegroundWindow(dialog);
    SetFocus(wt::FileDialogNameField(dialog));
    wt::TypeText(name.c_str());
    wt::KeyPress(VK_RETURN);
}

TEST_F(EditSave, BrowsePutsTheChosenFileIntoFieldAndSetting)
{
    const std::string program = Work + "\\Paint.EXE";
    const std::string numbered = Work + "\\shot0003.BMP";
    WriteFile(program, "MZ");
    WriteFile(numbered, "BM");
    struct {
        int button, field;
        const char* setting;
        const char* filter;
        std::string name;  // typed into the dialog; kept whole, extension and digits included
    } const cases[] = {
        {BrowseEditorId, EditorFieldId, "EdtPrgPath", "Executable Files (.EXE)", program},
        {BrowseSeriesId, SeriesFieldId, "EdtTmpPath", "Bitmap Files (.BMP)", numbered},
        // The series may name a file that does not exist yet.
        {BrowseSeriesId, SeriesFieldId, "EdtTmpPath", "Bitmap Files (.BMP)", Work + "\\new series.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page = StartOnPage(&app, EditSaveTab, "C:\\before.exe", "C:\\before.bmp");
        ASSERT_TRUE(page);
        HWND dialog = OpenBrowse(app, page, c.button, c.filter);
        ASSERT_TRUE(dialog);
        if (c.button == BrowseEditorId)
            wt::TakeScreenshot("pages_editabout_browse_editor");
        TypeNameAndConfirm(dialog, c.name);
        ASSERT_TRUE(WaitDialogsGone(app, 10000));
        EXPECT_TRUE(wt::WaitFor([&] { return Field(c.field) == c.name; }, 5000)) << Field(c.field);
        EXPECT_EQ(QuitAndReadText(&app, c.setting), c.name);
    }
}

// The selected entry of the file-type box, as its text (read in UTF-16 across processes).
std::string ChosenType(HWND page)
{
    HWND box = GetDlgItem(page, FileTypeId);
    LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
    if (chosen == CB_ERR)
        return "(none)";
    wchar_t text[16] = L"";
    SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text));
    std::string narrow;
    for (const wchar_t* at = text; *at; ++at)
        narrow += static_cast<char>(*at);
    return narrow;
}

TEST_F(EditSave, TheFileTypeBoxShowsTheStoredChoice)
{
    struct {
        int stored;          // EdtFmt in a key that holds the page's other values; -1 for none
        const char* shown;
    } const cases[] = {
        {-1, "BMP"},   // a key from before the choice: its series stays bitmaps
        {0, "BMP"},
        {1, "PNG"},
        {7, "BMP"},    // no such choice: the key's default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        page = StartOnPage(&app, EditSaveTab, "", "C:\\s\\shot", c.stored);
        ASSERT_TRUE(page);
        EXPECT_EQ(SendDlgItemMessageA(page, FileTypeId, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(ChosenType(page), c.shown);
        wt::Close(&app);
    }
}

// Chosen with the keyboard as a user would; kept at once, and the next start shows it again.
TEST_F(EditSave, AChosenFileTypeIsKeptAndShownAtTheNextStart)
{
    page = StartOnPage(&app, EditSaveTab, "", "C:\\s\\shot");
    ASSERT_TRUE(page);
    HWND box = GetDlgItem(page, FileTypeId);
    ASSERT_EQ(ChosenType(page), "BMP");
    wt::ClickInto(box);
    wt::KeyPress(VK_DOWN);
    ASSERT_TRUE(wt::WaitFor([&] { return ChosenType(page) == "PNG"; }, 3000)) << ChosenType(page);
    if (SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0))
        wt::KeyPress(VK_RETURN);
    EXPECT_TRUE(wt::WaitFor([] {
        return wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtFmt").Dword() == 1;
    }, 5000)) << "written when chosen";
    wt::TakeScreenshot("pages_editabout_editsave_filetype");

    // The series' browse dialog lists PNG files first now.
    HWND dialog = OpenBrowse(app, page, BrowseSeriesId, "PNG Files (.PNG)");
    ASSERT_TRUE(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitDialogsGone(app, 10000));

    shelltest::QuitAndExpectZero(&app);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtFmt").Dword(), 1u);
    ASSERT_TRUE(shelltest::StartReady(&app));
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != FALSE; }, 10000));
    ASSERT_TRUE(ClickTab(app.main, EditSaveTab));
    page = shelltest::PageHolding(app.main, EditorFieldId);
    ASSERT_TRUE(page);
    EXPECT_EQ(ChosenType(page), "PNG");
}

TEST_F(EditSave, CancelOrAMissingProgramChangesNothing)
{
    for (int button : {BrowseEditorId, BrowseSeriesId}) {
        SCOPED_TRACE(button);
        page = StartOnPage(&app, EditSaveTab, "C:\\before.exe", "C:\\before.bmp");
        ASSERT_TRUE(page);
        HWND dialog = OpenBrowse(app, page, button,
                                 button == BrowseEditorId ? "Executable Files (.EXE)" : "Bitmap Files (.BMP)");
        ASSERT_TRUE(dialog);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitDialogsGone(app, 10000));
        EXPECT_EQ(Field(EditorFieldId), "C:\\before.exe");
        EXPECT_EQ(Field(SeriesFieldId), "C:\\before.bmp");
        EXPECT_EQ(QuitAndReadText(&app, "EdtPrgPath"), "C:\\before.exe");
        EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath").Text(), "C:\\before.bmp");
    }

    // The editor must exist: the dialog refuses a missing program and, cancelled then, nothing changes.
    page = StartOnPage(&app, EditSaveTab, "C:\\before.exe", "");
    ASSERT_TRUE(page);
    HWND dialog = OpenBrowse(app, page, BrowseEditorId, "Executable Files (.EXE)");
    ASSERT_TRUE(dialog);
    TypeNameAndConfirm(dialog, Work + "\\missing.exe");
    HWND refusal = nullptr;
    ASSERT_TRUE(wt::WaitFor([&] {
        for (HWND window : wt::TopWindowsOf(app.pid))
            if (window != dialog && window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770")
                refusal = window;
        return refusal != nullptr;
    }, 10000));
    EXPECT_TRUE(IsWindow(dialog));
    PostMessageA(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(refusal) || !IsWindowVisible(refusal); }, 5000));
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitDialogsGone(app, 10000));
    EXPECT_EQ(QuitAndReadText(&app, "EdtPrgPath"), "C:\\before.exe");
}

}  // namespace
