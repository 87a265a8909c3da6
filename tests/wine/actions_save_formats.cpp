// Wine-side tests of Save As with its file types: the chosen filter's extension, and a name ending
// in ".png" written as PNG, any other name as a bitmap, through Pictrove.exe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

const std::string Shots = "C:\\shots";
const int FileTypeList = 1136;  // the dialog's file-type combo box

class SaveFormats : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveTree(Shots);
        MakeFolder(Shots);
        Options options;
        options.defaultAction = 1;  // Save As after every capture
        StartWith(options, &app);
    }
    void TearDown() override
    {
        wt::Close(&app);
        RemoveTree(Shots);
    }
    wt::App app;
};

uint32_t BE32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// A whole PNG file of the screen's size: signature, IHDR first with that size, IEND last.
bool IsScreenPng(const std::vector<uint8_t>& file)
{
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    static const uint8_t end[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return file.size() > 8 + 25 + 12 && std::equal(signature, signature + 8, file.begin()) &&
           std::string(file.begin() + 12, file.begin() + 16) == "IHDR" &&
           BE32(&file[16]) == uint32_t(GetSystemMetrics(SM_CXSCREEN)) &&
           BE32(&file[20]) == uint32_t(GetSystemMetrics(SM_CYSCREEN)) && std::equal(end, end + 12, file.end() - 12);
}

bool IsScreenBitmap(const std::vector<uint8_t>& file)
{
    Bitmap bitmap = DecodeBitmapFile(file);
    return bitmap.valid && bitmap.width == GetSystemMetrics(SM_CXSCREEN) &&
           bitmap.height == GetSystemMetrics(SM_CYSCREEN);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// An entry of the file-type list; read as UTF-16, since the list belongs to another process.
std::string FileType(HWND dialog, int index)
{
    wchar_t text[128] = {};
    SendMessageW(GetDlgItem(dialog, FileTypeList), CB_GETLBTEXT, WPARAM(index), LPARAM(text));
    std::string narrow;
    for (const wchar_t* c = text; *c; ++c)
        narrow += static_cast<char>(*c);
    return narrow;
}

// Picks a file type as a user may: a click opens the list, the arrow keys move to the entry and
// Enter takes it; the list then tells the dialog of the choice. Keys, not a second click: a click
// on the entry was now and then taken where the pointer had been before (docs/wine-harness.md).
void ChooseFileType(HWND dialog, int index)
{
    HWND list = GetDlgItem(dialog, FileTypeList);
    wt::ClickCentre(list);
    ASSERT_TRUE(wt::WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000));
    wt::KeyPress(VK_HOME);
    for (int i = 0; i < index; ++i)
        wt::KeyPress(VK_DOWN);
    wt::KeyPress(VK_RETURN);
    ASSERT_TRUE(wt::WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 3000));
    ASSERT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), index);
}

// Replaces the proposed name by typing `name`, then presses Enter.
void TypeName(HWND dialog, const char* name)
{
    SetForegroundWindow(dialog);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000)) << "keys need the dialog in front";
    // A click puts the focus into the field (SetFocus does not reach into another process).
    HWND field = wt::FileDialogNameField(dialog);
    ASSERT_TRUE(wt::ClickInto(field)) << "the name field has the focus";
    SendMessageA(field, EM_SETSEL, 0, -1);
    wt::TypeText(name);
    wt::KeyPress(VK_RETURN);
}

// Where Save As opens: in Pictures with the PNG type for a new user, then where the last save went.
class SaveAsStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveTree(Shots);
        MakeFolder(Shots);
        pictures = PicturesFolder();
        ASSERT_FALSE(pictures.empty());
        DeleteFileA((pictures + "\\first.png").c_str());
    }
    void TearDown() override
    {
        wt::Close(&app);
        RemoveTree(Shots);
        DeleteFileA((pictures + "\\first.png").c_str());
    }
    // A capture with the letter for Save As; the dialog, in front.
    HWND SaveAsDialog()
    {
        CaptureRectangle('a', 100, 100, 300, 200);
        HWND dialog = WaitSaveDialog(app);
        EXPECT_TRUE(dialog);
        return dialog;
    }
    HWND TypeList(HWND dialog) { return GetDlgItem(dialog, FileTypeList); }
    wt::App app;
    std::string pictures;
};

TEST_F(SaveAsStart, AFreshKeyOpensInPicturesWithThePngTypeThenWhereItSaved)
{
    wt::DeleteSettings();
    ASSERT_TRUE(wt::StartPictrove(&app));
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
    HWND dialog = SaveAsDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(wt::TextOf(TypeList(dialog)), "PNG Files (.PNG)");
    TypeName(dialog, "first");   // no folder, no extension: the dialog's folder and type decide
    ASSERT_TRUE(WaitFile(pictures + "\\first.png"));
    EXPECT_TRUE(DecodePngHeader(ReadFile(pictures + "\\first.png")).valid);
    ASSERT_TRUE(WaitMainVisible(app, false));

    // The next one proposes that file, in its folder, with its type.
    dialog = SaveAsDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(wt::TextOf(TypeList(dialog)), "PNG Files (.PNG)");
    EXPECT_EQ(Lower(wt::TextOf(wt::FileDialogNameField(dialog))).find("first.png") != std::string::npos, true)
        << wt::TextOf(wt::FileDialogNameField(dialog));
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitMainVisible(app, true));
}

// A key from before (bitmap series): the first Save As opens where the last numbered file went,
// with the bitmap type.
TEST_F(SaveAsStart, BeforeAnySaveAsItOpensWhereTheNumberedFileWent)
{
    Options options;
    options.captureMode = 0;
    options.sequentialPath = Shots + "\\shot.bmp";
    StartWith(options, &app);
    CaptureRectangle('s', 100, 100, 300, 200);
    ASSERT_TRUE(WaitFile(Shots + "\\shot0001.BMP"));
    ASSERT_TRUE(WaitMainVisible(app, false));
    HWND dialog = SaveAsDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(wt::TextOf(TypeList(dialog)), "Bitmap Files (.BMP)");
    TypeName(dialog, "second");
    ASSERT_TRUE(WaitFile(Shots + "\\second.BMP"));
    EXPECT_TRUE(DecodeBitmapFile(ReadFile(Shots + "\\second.BMP")).valid);
}

TEST_F(SaveFormats, FilterAndTypedNameDecideTheFormat)
{
    // The dialog opens with the type of the last save (the bitmap type in this key from before,
    // to start with), and "All Files" gives a bare name that type's extension.
    struct {
        int shown;         // the type selected when the dialog opens
        int type;          // 0 bitmap, 1 PNG, 2 all files
        const char* typed;
        const char* file;  // what lands in the folder (compared without regard to case)
        bool png;
    } const cases[] = {
        {0, 0, "C:\\shots\\one", "one.bmp", false},
        {0, 1, "C:\\shots\\two", "two.png", true},
        {1, 2, "C:\\shots\\three", "three.png", true},
        {1, 0, "C:\\shots\\four.png", "four.png", true},
        {1, 0, "C:\\shots\\five.PNG", "five.png", true},
        {1, 1, "C:\\shots\\six.bmp", "six.bmp", false},
        {0, 2, "C:\\shots\\seven", "seven.bmp", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PressHotKey();
        HWND dialog = WaitSaveDialog(app);
        ASSERT_TRUE(dialog);
        HWND list = GetDlgItem(dialog, FileTypeList);
        ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(FileType(dialog, 0), "Bitmap Files (.BMP)");
        EXPECT_EQ(FileType(dialog, 1), "PNG Files (.PNG)");
        EXPECT_EQ(FileType(dialog, 2), "All Files (*.*)");
        EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), c.shown) << "the type of the last save";

        ChooseFileType(dialog, c.type);
        TypeName(dialog, c.typed);
        std::string path = Shots + "\\" + c.file;
        ASSERT_TRUE(WaitFile(path)) << "in the folder: " << ::testing::PrintToString(FilesIn(Shots, "*"));
        std::vector<uint8_t> file = ReadFile(path);
        if (c.png)
            EXPECT_TRUE(IsScreenPng(file)) << file.size() << " bytes";
        else
            EXPECT_TRUE(IsScreenBitmap(file)) << file.size() << " bytes";
        EXPECT_TRUE(NoDialogFor(app, 300)) << "no message";
        expected.push_back(c.file);
    }
    // Exactly these names, so no extension was added to a typed one or left off.
    std::vector<std::string> names = FilesIn(Shots, "*");
    std::transform(names.begin(), names.end(), names.begin(), Lower);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(SaveFormats, AnExistingPngIsReplacedOnlyAfterTheQuestion)
{
    const std::string path = Shots + "\\kept.png";
    WriteFile(path, "marker");
    PressHotKey();
    HWND dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);
    ChooseFileType(dialog, 1);
    TypeName(dialog, "C:\\shots\\kept");
    HWND prompt = WaitDialogOtherThan(app, dialog);
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(GetDlgItem(prompt, IDYES));
    EXPECT_EQ(ReadFile(path).size(), 6u) << "not replaced before the answer";
    PostMessageA(prompt, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(wt::WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA data;
        return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeLow > 6;
    }, 10000));
    ASSERT_TRUE(WaitFile(path));
    EXPECT_TRUE(IsScreenPng(ReadFile(path)));
    EXPECT_TRUE(NoDialogFor(app, 300));
}

}  // namespace
