// Wine-side tests of names in any script: the numbered save, Save As, the editor hand-off and the Edit / Save page with Cyrillic, Greek, Chinese and emoji names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/shell_support.h"
#include "tests/wine/wide_support.h"

using namespace widetest;

namespace {

bool WriteTextSetting(const char* name, const std::wstring& text)
{
    return WriteTextW(HKEY_CURRENT_USER, wt::SettingsKey, name, text);
}

std::wstring ReadTextSetting(const char* name)
{
    return ReadTextW(HKEY_CURRENT_USER, wt::SettingsKey, name);
}

// Fresh settings with the texts given wide, as a user of such names would have them stored.
void StartWith(DWORD defaultAction, const std::wstring& series, const std::wstring& editor, wt::App* app,
               DWORD startMinimized = 1)
{
    wt::DeleteSettings();
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptDefAct", defaultAction);
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode", 2);   // Screen: the hot-key captures at once
    wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", startMinimized);
    ASSERT_TRUE(WriteTextSetting("EdtTmpPath", series));
    ASSERT_TRUE(WriteTextSetting("EdtPrgPath", editor));
    ASSERT_TRUE(wt::StartPictrove(app)) << "Pictrove did not start";
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
}

// Ends the program in order, answering its question about the capture it holds.
void QuitWithCapture(wt::App* app)
{
    if (app->main && IsWindow(app->main)) {
        PostMessageA(app->main, WM_COMMAND, 1003, 0);
        wt::WaitFor([&] {
            return WaitForSingleObject(app->process, 0) == WAIT_OBJECT_0 || !acttest::OpenDialogs(*app).empty();
        }, 10000);
        if (!acttest::OpenDialogs(*app).empty())
            acttest::TakeMessage(*app);
        EXPECT_TRUE(wt::WaitExit(*app, 10000, nullptr));
    }
    wt::Close(app);
}

// One name of each kind: two-byte UTF-8 letters, a CJK ideograph of three bytes, an emoji of four
// (two UTF-16 units).
struct Script {
    const char* what;
    std::string folder;   // UTF-8
    std::string base;
};

const Script Scripts[] = {
    {"Cyrillic", "C:\\Снимки экрана", "снимок"},
    {"Greek", "C:\\Στιγμιότυπα", "εικόνα"},
    {"Chinese", "C:\\截图", "屏幕截图"},
    {"emoji", "C:\\📷 Shots", "📷"},
    // 90 ideographs: the folder alone is 270 bytes in UTF-8, past what an ANSI call gives back.
    {"a long Chinese folder", "C:\\" + [] { std::string s; for (int i = 0; i < 90; ++i) s += "图"; return s; }(), "图"},
};

class Names : public ::testing::Test {
protected:
    void TearDown() override
    {
        QuitWithCapture(&app);
        for (const std::wstring& folder : made)
            RemoveTreeW(folder);
        wt::DeleteSettings();
    }
    std::wstring Folder(const std::string& utf8)
    {
        std::wstring folder = W(utf8);
        EXPECT_TRUE(MakeFolderW(folder)) << utf8;
        made.push_back(folder);
        return folder;
    }
    wt::App app;
    std::vector<std::wstring> made;
};

// The numbered save in each script: the next number after the one on disk, the file under its
// real name, and the balloon naming it.
TEST_F(Names, TheNumberedSaveWritesTheNextFileUnderItsRealName)
{
    for (const Script& s : Scripts) {
        SCOPED_TRACE(s.what);
        const std::wstring folder = Folder(s.folder), base = W(s.base);
        // Found by the listing only under its real name: the next one is 0008.
        WriteFileW(folder + L"\\" + base + L"0007.BMP", "not a picture");
        StartWith(5, folder + L"\\" + base + L".bmp", L"", &app);
        acttest::PressHotKey();
        const std::wstring file = base + L"0008.BMP";
        ASSERT_TRUE(WaitFileW(folder + L"\\" + file)) << Utf8(folder + L"\\" + file);
        acttest::Bitmap shot = acttest::DecodeBitmapFile(ReadFileW(folder + L"\\" + file));
        EXPECT_TRUE(shot.valid);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), shot.width);
        std::vector<std::wstring> names = NamesIn(folder);
        EXPECT_EQ(2u, names.size()) << "no temporary file is left, nothing under a mangled name";
        // The balloon says "Saved <folder>\<file> — ..." (a long folder loses its middle).
        std::wstring balloon;
        EXPECT_TRUE(wt::WaitFor([&] { return (balloon = acttest::BalloonText()).find(file) != std::wstring::npos; },
                                10000))
            << Utf8(balloon);
        EXPECT_EQ(0u, balloon.find(L"Saved C:\\")) << Utf8(balloon);
        if (s.what == std::string("Chinese"))
            wt::TakeScreenshot(wt::HasCjkFont() ? "names_balloon_cjk" : "names_balloon");
        if (s.folder.size() < 100) {
            EXPECT_NE(std::wstring::npos, balloon.find(folder + L"\\" + file)) << Utf8(balloon);
        }
        QuitWithCapture(&app);
        // What was stored before keeps its meaning: the series setting comes back as it was.
        EXPECT_EQ(folder + L"\\" + base + L".bmp", ReadTextSetting("EdtTmpPath"));
    }
}

TEST_F(Names, SaveAsTakesANameInAnyScript)
{
    struct {
        const char* what;
        std::string name;
        bool png;
    } const cases[] = {
        {"Cyrillic", "Снимок экрана.png", true},
        {"Greek", "Στιγμιότυπο.bmp", false},
        {"Chinese", "屏幕截图.png", true},
        {"emoji", "📷🖼.bmp", false},
    };
    const std::wstring folder = Folder("C:\\Сохранено 保存");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(1, L"", L"", &app);
        acttest::PressHotKey();
        HWND dialog = acttest::WaitSaveDialog(app);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }, 5000));
        const std::wstring path = folder + L"\\" + W(c.name);
        SendMessageW(wt::FileDialogNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFileW(path)) << Utf8(path);
        ASSERT_TRUE(wt::WaitFor([&] { return acttest::OpenDialogs(app).empty(); }, 5000)) << "no message";
        std::vector<uint8_t> bytes = ReadFileW(path);
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(c.png, bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G');
        EXPECT_EQ(!c.png, bytes[0] == 'B' && bytes[1] == 'M');
        QuitWithCapture(&app);
    }
    EXPECT_EQ(sizeof cases / sizeof cases[0], NamesIn(folder).size());
}

// The editor hand-off with the temporary folder (a user profile in such a name) and the editor
// itself in folders of other scripts: the file lands there and the editor is handed its name.
TEST_F(Names, TheEditorGetsTheTemporaryFileOfAFolderInAnyScript)
{
    const std::wstring profile = Folder("C:\\Пользователь 用户 📷");
    const std::wstring temp = profile + L"\\Temp";
    ASSERT_TRUE(MakeFolderW(temp));
    const std::wstring editors = Folder("C:\\Редактор εικόνας");
    const std::wstring editor = editors + L"\\actions_editor.exe";
    ASSERT_TRUE(CopyFileW(W(acttest::TestFolder() + "actions_editor.exe").c_str(), editor.c_str(), FALSE));
    // The program inherits the test's environment: its temporary folder is this one.
    wchar_t oldTmp[1024] = L"", oldTemp[1024] = L"";
    GetEnvironmentVariableW(L"TMP", oldTmp, 1024);
    GetEnvironmentVariableW(L"TEMP", oldTemp, 1024);
    SetEnvironmentVariableW(L"TMP", (temp + L"\\").c_str());
    SetEnvironmentVariableW(L"TEMP", (temp + L"\\").c_str());
    StartWith(4, L"", editor, &app);
    SetEnvironmentVariableW(L"TMP", oldTmp);
    SetEnvironmentVariableW(L"TEMP", oldTemp);

    acttest::PressHotKey();
    ASSERT_TRUE(WaitFileW(editor + L".txt", 15000)) << "the editor was not started";
    const std::wstring file = temp + L"\\Pictrove.BMP";
    EXPECT_TRUE(acttest::DecodeBitmapFile(ReadFileW(file)).valid) << Utf8(file);
    std::vector<uint8_t> record = ReadFileW(editor + L".utf8.txt");
    EXPECT_EQ("1\n" + Utf8(file) + "\n", std::string(record.begin(), record.end()));
}

// A failure's message names the file as it is: an editor in a folder of another script that is
// not there.
TEST_F(Names, AMessageNamesAFileInAnyScript)
{
    const std::wstring editor = W("C:\\Программы 程序 📷\\画图.exe");
    StartWith(4, L"", editor, &app);
    acttest::PressHotKey();
    HWND box = acttest::WaitDialog(app, 15000);
    ASSERT_TRUE(box) << "no message";
    wchar_t text[1024] = L"";
    SendMessageW(GetDlgItem(box, 0xFFFF), WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(L"Failed to execute:\n" + editor + L"\nPlease check the edit options!", std::wstring(text));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return acttest::OpenDialogs(app).empty(); }, 5000));
}

// The Edit / Save page shows the stored names as they are, and typing into its fields stores
// them back unchanged; seen with the CJK font linked to the dialogs' face.
TEST_F(Names, TheEditSavePageShowsAndKeepsNamesInAnyScript)
{
    const std::wstring series = L"C:\\" + W("截图 Снимки Εικόνες 📷") + L"\\" + W("屏幕截图");
    const std::wstring editor = L"C:\\" + W("Программы\\画图 📷\\paint.exe");
    const bool linked = wt::HasCjkFont();
    StartWith(0, series, editor, &app, 0);
    ASSERT_TRUE(acttest::WaitMainVisible(app, true));
    ASSERT_TRUE(shelltest::ClickTab(app.main, 2));
    HWND page = shelltest::PageHolding(app.main, 1031);
    ASSERT_TRUE(page);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 5000));
    wchar_t shown[1024] = L"";
    SendMessageW(GetDlgItem(page, 1031), WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(series, shown);
    SendMessageW(GetDlgItem(page, 1029), WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(editor, shown);
    // A name put into the field goes into the setting unchanged, at its full 259 units.
    std::wstring longest = L"C:\\";
    while (longest.size() < 259)
        longest += W("图");
    SendMessageW(GetDlgItem(page, 1029), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longest.c_str()));
    wt::PumpFor(300);
    wt::TakeScreenshot(linked ? "names_editsave_cjk" : "names_editsave");
    if (!linked)
        std::printf("No CJK font installed: the screenshot shows boxes for those characters\n");
    QuitWithCapture(&app);
    EXPECT_EQ(longest, ReadTextSetting("EdtPrgPath"));
    EXPECT_EQ(series, ReadTextSetting("EdtTmpPath"));
}

}  // namespace
