// Wine-side tests of the clipboard copy, the editor hand-off, Save As and letter actions, through Pictrove.exe.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

const std::string Shots = "C:\\shots";
const std::string EditorFolder = "C:\\editor";

class Outputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveTree(Shots);
        MakeFolder(Shots);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        tempFile = std::string(temp) + "Pictrove.BMP";
        DeleteFileA(tempFile.c_str());
        editor = InstallEditor(EditorFolder);
        record = editor + ".txt";
    }
    void TearDown() override
    {
        wt::Close(&app);
        RemoveTree(Shots);
        RemoveTree(EditorFolder);
    }
    wt::App app;
    std::string tempFile, editor, record;
};

// The screen's pixels in a rectangle as a 24-bit bottom-up block, rows padded to 4 bytes.
std::vector<uint8_t> ScreenPixels24(int x, int y, int width, int height)
{
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::vector<uint8_t> pixels(static_cast<size_t>((width * 24 + 31) / 32 * 4 * height));
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return pixels;
}

TEST_F(Outputs, CopyPutsExactlyHeaderPaletteAndPixels)
{
    struct {
        DWORD colour;  // OptDefCol
        int x1, y1, x2, y2;
        int width, height, bits;
        size_t size;
    } const cases[] = {
        {5, 100, 100, 109, 109, 10, 10, 24, 360},
        {4, 200, 150, 299, 249, 100, 100, 8, 11064},
        {1, 200, 150, 299, 249, 100, 100, 8, 11064},
        {2, 300, 300, 301, 300, 2, 1, 1, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " OptDefCol " << c.colour);
        Options options;
        options.defaultAction = 2;
        options.captureMode = 0;
        options.defaultColour = c.colour;
        StartWith(options, &app);
        PutClipboardText("before");
        std::vector<uint8_t> screen = ScreenPixels24(c.x1, c.y1, c.width, c.height);

        CaptureRectangle(0, c.x1, c.y1, c.x2, c.y2);
        std::vector<uint8_t> block;
        ASSERT_FALSE((block = WaitClipboardDib(10000)).empty());
        Bitmap dib = DecodeDib(block);
        EXPECT_TRUE(dib.valid);
        EXPECT_EQ(block.size(), c.size);
        EXPECT_EQ(dib.width, c.width);
        EXPECT_EQ(dib.height, c.height);
        EXPECT_EQ(dib.bits, c.bits);
        if (c.bits == 24) {
            EXPECT_TRUE(block.size() == 40 + screen.size() && std::equal(screen.begin(), screen.end(), block.begin() + 40));
        }
        EXPECT_TRUE(NoDialogFor(app, 300));
        EXPECT_FALSE(IsWindowVisible(app.main));
        wt::Close(&app);
    }
}

// The clipboard's formats in the order they were put there.
std::vector<UINT> ClipboardFormats()
{
    std::vector<UINT> formats;
    if (!OpenClipboard(NULL))
        return formats;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    CloseClipboard();
    return formats;
}
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

// What browsers, office and chat programs paste: the PNG file first, then both bitmap formats,
// each written by the program itself (Wine would make a CF_DIBV5 of its own from CF_DIB alone).
TEST_F(Outputs, CopyPutsPngAndBothBitmapFormatsInEveryMode)
{
    const UINT png = RegisterClipboardFormatA("PNG");
    ASSERT_NE(png, 0u);
    struct {
        DWORD colour;      // OptDefCol
        int bits;
        int depth, colourType;   // of the PNG
    } const cases[] = {
        {5, 24, 8, 2},     // 24 Bit: RGB
        {4, 8, 8, 3},      // 8 Bit: indexed
        {1, 8, 8, 0},      // Grayscale: grey
        {3, 4, 4, 3},
        {2, 1, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        Options options;
        options.defaultAction = 2;
        options.captureMode = 0;
        options.defaultColour = c.colour;
        StartWith(options, &app);
        PutClipboardText("before");
        CaptureRectangle(0, 120, 110, 219, 159);   // 100 x 50
        std::vector<uint8_t> dib;
        ASSERT_FALSE((dib = WaitClipboardDib(10000)).empty());
        std::vector<UINT> formats = ClipboardFormats();
        ASSERT_GE(formats.size(), 3u);
        EXPECT_EQ(std::vector<UINT>(formats.begin(), formats.begin() + 3), (std::vector<UINT>{png, CF_DIBV5, CF_DIB}));

        PngHeader header = DecodePngHeader(ClipboardBlock(png));
        EXPECT_TRUE(header.valid);
        EXPECT_EQ(header.width, 100u);
        EXPECT_EQ(header.height, 50u);
        EXPECT_EQ(header.depth, c.depth);
        EXPECT_EQ(header.colourType, c.colourType);

        std::vector<uint8_t> v5 = ClipboardBlock(CF_DIBV5);
        ASSERT_GE(v5.size(), 124u + dib.size() - 40);
        EXPECT_EQ(Le32(v5, 0), 124u);
        EXPECT_EQ(Le32(v5, 56), 0x73524742u) << "our sRGB header, not one Wine made";
        EXPECT_EQ(v5[14], c.bits);
        EXPECT_TRUE(std::equal(dib.begin() + 40, dib.end(), v5.begin() + 124)) << "the same palette and rows";
        EXPECT_EQ(DecodeDib(dib).bits, c.bits);
        wt::Close(&app);
    }
}

TEST_F(Outputs, CopyWhileAnotherProgramHoldsTheClipboard)
{
    Options options;
    options.defaultAction = 2;
    StartWith(options, &app);
    PutClipboardText("kept");
    ASSERT_TRUE(OpenClipboard(NULL));
    PressHotKey();
    EXPECT_EQ(TakeMessage(app), "Could not open clipboard!");
    CloseClipboard();
    EXPECT_TRUE(WaitMainVisible(app, true));
    EXPECT_TRUE(ClipboardDib().empty());
}

// The editor gets the temporary file as one argument, also from a folder with blanks in its name.
TEST_F(Outputs, EditorReceivesTheTempFile)
{
    char own[MAX_PATH] = "";
    GetEnvironmentVariableA("TMP", own, MAX_PATH);
    const std::string blanks = "C:\\temp dir with blanks\\";
    for (const std::string& folder : {std::string(own), blanks}) {
        SCOPED_TRACE(folder);
        MakeFolder(blanks);
        SetEnvironmentVariableA("TMP", folder.c_str());
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        std::string file = std::string(temp) + "Pictrove.BMP";
        DeleteFileA(record.c_str());
        Options options;
        options.defaultAction = 4;
        options.editorPath = editor;
        StartWith(options, &app);
        SetEnvironmentVariableA("TMP", own);
        PressHotKey();
        ASSERT_TRUE(WaitFile(record));
        std::vector<uint8_t> received = ReadFile(record);
        EXPECT_EQ(std::string(received.begin(), received.end()), "1\n" + file + "\n");
        Bitmap bitmap = DecodeBitmapFile(ReadFile(file));
        EXPECT_TRUE(bitmap.valid);
        EXPECT_EQ(bitmap.width, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(bitmap.height, GetSystemMetrics(SM_CYSCREEN));
        EXPECT_TRUE(NoDialogFor(app, 300));
        EXPECT_FALSE(IsWindowVisible(app.main));
        wt::Close(&app);
        RemoveTree(blanks);
    }
}

TEST_F(Outputs, EditorFailures)
{
    struct {
        std::string program;
        std::string message;
        bool written;
    } const cases[] = {
        // Without an editor the file is written first, for the system's program; here there is none.
        {"", "No editor specified!\nPlease check the edit options.", true},
        {"C:\\missing\\editor.exe", "Failed to execute:\nC:\\missing\\editor.exe\nPlease check the edit options!", true},
        // A folder (it would open in a file manager) and a document (in its own program) are no editors.
        {EditorFolder, "Failed to execute:\n" + EditorFolder + "\nPlease check the edit options!", true},
        {EditorFolder + "\\notes.txt", "Failed to execute:\n" + EditorFolder + "\\notes.txt\nPlease check the edit options!", true},
    };
    WriteFile(EditorFolder + "\\notes.txt", "not a program");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DeleteFileA(tempFile.c_str());
        Options options;
        options.defaultAction = 4;
        options.editorPath = c.program;
        StartWith(options, &app);
        PressHotKey();
        EXPECT_EQ(TakeMessage(app), c.message);
        EXPECT_EQ(FileExists(tempFile), c.written);
        EXPECT_TRUE(WaitMainVisible(app, true));
        wt::Close(&app);
    }
}

// Registers the stand-in editor as the system's program for `verbs` of picture files of the
// extension, as Paint is on Windows; Unregister takes it away again.
const char PictureClass[] = "PictroveTest.Picture";
void RegisterPictureVerbs(const char* extension, const std::vector<std::string>& verbs, const std::string& program)
{
    wt::WriteString(HKEY_CLASSES_ROOT, extension, "", PictureClass);
    for (const std::string& verb : verbs) {
        std::string key = std::string(PictureClass) + "\\shell\\" + verb + "\\command";
        wt::WriteString(HKEY_CLASSES_ROOT, key.c_str(), "", ("\"" + program + "\" \"%1\"").c_str());
    }
}
void UnregisterPictureVerbs(const char* extension)
{
    for (const char* verb : {"edit", "open"}) {
        std::string key = std::string(PictureClass) + "\\shell\\" + verb;
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (key + "\\command").c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(PictureClass) + "\\shell").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, PictureClass);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, extension);
}

// No editor set: the file goes to the program the system has for editing its type, else to the
// one that opens it.
TEST_F(Outputs, WithoutAnEditorTheSystemsProgramForTheTypeGetsTheFile)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    struct {
        int fileType;
        const char* extension;
        std::vector<std::string> verbs;
        const char* verb;
    } const cases[] = {
        {1, ".png", {"edit", "open"}, "edit"},
        {1, ".png", {"open"}, "open"},
        {0, ".bmp", {"edit"}, "edit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.verb);
        const std::string file = std::string(temp) + (c.fileType == 1 ? "Pictrove.png" : "Pictrove.BMP");
        DeleteFileA(file.c_str());
        DeleteFileA(record.c_str());
        RegisterPictureVerbs(c.extension, c.verbs, editor);
        Options options;
        options.defaultAction = 4;
        options.fileType = c.fileType;
        StartWith(options, &app);
        const std::string expected = std::string("Opened with Windows' \"") + c.verb + "\" action: " + file;
        EXPECT_EQ(BalloonAfter(PressHotKey, expected), expected);
        ASSERT_TRUE(WaitFile(record));
        std::vector<uint8_t> received = ReadFile(record);
        EXPECT_EQ(std::string(received.begin(), received.end()), "1\n" + file + "\n");
        if (c.fileType == 1)
            EXPECT_TRUE(DecodePngHeader(ReadFile(file)).valid);
        else
            EXPECT_TRUE(DecodeBitmapFile(ReadFile(file)).valid);
        EXPECT_FALSE(IsWindowVisible(app.main));
        wt::Close(&app);
        UnregisterPictureVerbs(c.extension);
    }
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(Outputs, SaveAsTypedNameOverwritePromptAndCancel)
{
    Options options;
    options.defaultAction = 1;
    StartWith(options, &app);

    PressHotKey();
    HWND dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(wt::TextOf(wt::FileDialogNameField(dialog)), "");
    // The dialog as asked for: bitmap filter first, no read-only check box.
    EXPECT_EQ(wt::TextOf(GetDlgItem(dialog, 1136)), "Bitmap Files (.BMP)");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1040)));
    TypeFileName(dialog, "C:\\shots\\typed");
    ASSERT_TRUE(WaitFile(Shots + "\\typed.BMP"));
    EXPECT_TRUE(DecodeBitmapFile(ReadFile(Shots + "\\typed.BMP")).valid);
    EXPECT_TRUE(NoDialogFor(app, 300));
    EXPECT_FALSE(IsWindowVisible(app.main));

    // The name is proposed again; taking it asks before overwriting.
    WriteFile(Shots + "\\typed.BMP", "marker");
    PressHotKey();
    dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);
    // The dialog shows the file part of the kept name; Wine adds the default extension in lower case.
    EXPECT_TRUE(wt::WaitFor([&] { return Upper(wt::TextOf(wt::FileDialogNameField(dialog))) == "TYPED.BMP"; }, 5000))
        << wt::TextOf(wt::FileDialogNameField(dialog));
    TypeFileName(dialog, "");
    HWND prompt = WaitDialogOtherThan(app, dialog);
    ASSERT_TRUE(prompt);
    // Wine's prompt does not name the file; it is the one with a Yes button.
    ASSERT_TRUE(GetDlgItem(prompt, IDYES));
    EXPECT_EQ(ReadFile(Shots + "\\typed.BMP").size(), 6u);  // not replaced before the answer
    PostMessageA(prompt, WM_COMMAND, IDYES, 0);
    // Watch the size, not the content: opening the file to read it while the program creates it
    // would make the program's unshared create fail.
    ASSERT_TRUE(wt::WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA data;
        return GetFileAttributesExA((Shots + "\\typed.BMP").c_str(), GetFileExInfoStandard, &data) &&
               data.nFileSizeLow > 6;
    }, 10000));
    ASSERT_TRUE(WaitFile(Shots + "\\typed.BMP"));
    EXPECT_TRUE(DecodeBitmapFile(ReadFile(Shots + "\\typed.BMP")).valid);

    // Cancel: no message, the main window opens.
    PressHotKey();
    dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitMainVisible(app, true));
    EXPECT_TRUE(NoDialogFor(app, 300));
}

// A device is no file: the name is refused, and nothing is written into the device.
TEST_F(Outputs, SaveAsRefusesDeviceNames)
{
    Options options;
    options.defaultAction = 1;
    StartWith(options, &app);
    for (const char* typed : {"NUL", "C:\\shots\\NUL.BMP", "aux", "C:\\shots\\COM1"}) {
        SCOPED_TRACE(typed);
        PressHotKey();
        HWND dialog = WaitSaveDialog(app);
        ASSERT_TRUE(dialog);
        TypeFileName(dialog, typed);
        // The dialog finds that a device "exists" and asks before replacing it; the user says yes.
        HWND prompt = nullptr;
        ASSERT_TRUE(wt::WaitFor([&] {
            prompt = IsWindow(dialog) ? WaitDialogOtherThan(app, dialog, 50) : nullptr;
            return !IsWindow(dialog) || prompt;
        }, 10000));
        if (prompt && GetDlgItem(prompt, IDYES))
            PostMessageA(prompt, WM_COMMAND, IDYES, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(dialog); }, 10000));
        std::string message = TakeMessage(app);
        const std::string head = "Couldn't create file:\n", tail = "\nThe name belongs to a device, not to a file on a disk.";
        ASSERT_GT(message.size(), head.size() + tail.size()) << message;
        EXPECT_EQ(message.substr(0, head.size()), head);
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
        // The dialog hands over the name in its own form (a folder before it, an extension after).
        std::string path = message.substr(head.size(), message.size() - head.size() - tail.size());
        EXPECT_NE(Upper(path).find(Upper(std::string(typed).substr(std::string(typed).find_last_of('\\') + 1))),
                  std::string::npos) << path;
        ASSERT_TRUE(WaitMainVisible(app, true));
    }
    EXPECT_TRUE(FilesIn(Shots, "*").empty());
}

// While an action works on the capture (here its Save As dialog) or the discard question is open,
// neither a new capture nor Quit may release the capture under it.
TEST_F(Outputs, HotKeyAndQuitWaitWhileTheCaptureIsInUse)
{
    Options options;
    options.defaultAction = 1;
    StartWith(options, &app);
    PressHotKey();
    HWND dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);

    PressHotKey();
    PostMessageA(app.main, WM_COMMAND, MAKEWPARAM(1003, 0), 0);   // "&Quit"
    wt::PumpFor(1500);
    EXPECT_EQ(WaitForSingleObject(app.process, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "Quit waited";
    EXPECT_EQ(OpenDialogs(app), std::vector<HWND>{dialog}) << "no discard question over the Save As dialog";
    HWND overlay = FindWindowA("PictroveCaptureWnd", NULL);
    EXPECT_FALSE(overlay && IsWindowVisible(overlay)) << "no new capture";

    // Quit asks whether the capture may go; the hot-key pressed meanwhile neither asks again nor captures.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitMainVisible(app, true));
    PostMessageA(app.main, WM_COMMAND, MAKEWPARAM(1003, 0), 0);
    HWND question = nullptr;
    ASSERT_TRUE(wt::WaitFor([&] {
        question = WaitDialog(app, 100);
        return question && MessageText(question) == "The image in the capture buffer will be lost!\nContinue?";
    }, 10000));
    PressHotKey();
    wt::PumpFor(1000);
    EXPECT_EQ(OpenDialogs(app), std::vector<HWND>{question});
    overlay = FindWindowA("PictroveCaptureWnd", NULL);
    EXPECT_FALSE(overlay && IsWindowVisible(overlay));
    PostMessageA(question, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(wt::WaitFor([&] { return OpenDialogs(app).empty(); }, 5000));
    EXPECT_TRUE(NoDialogFor(app, 500)) << "the press was not kept for later";
    EXPECT_EQ(WaitForSingleObject(app.process, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(Outputs, LetterAddsItsActionInFixedOrder)
{
    // Default Save with the letter P: the print runs first (and fails: no printer can be chosen),
    // then the save; it succeeds, so the main window stays hidden.
    Options options;
    options.defaultAction = 5;
    options.captureMode = 0;
    options.sequentialPath = Shots + "\\shot.bmp";
    StartWith(options, &app);
    CaptureRectangle('p', 100, 100, 149, 139);
    HWND box = WaitDialog(app, 10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageText(box), "No printer specified!\nPlease check the print options.");
    EXPECT_FALSE(FileExists(Shots + "\\shot0001.BMP"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFile(Shots + "\\shot0001.BMP"));
    EXPECT_EQ(DecodeBitmapFile(ReadFile(Shots + "\\shot0001.BMP")).width, 50);
    EXPECT_TRUE(NoDialogFor(app, 300));
    EXPECT_FALSE(IsWindowVisible(app.main));
    wt::Close(&app);

    // Default Save As, cancelled, with the letter E: the editor still runs and, succeeding, decides.
    options.defaultAction = 1;
    options.editorPath = editor;
    StartWith(options, &app);
    CaptureRectangle('e', 100, 100, 149, 139);
    HWND dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFile(record));
    EXPECT_TRUE(NoDialogFor(app, 300));
    EXPECT_FALSE(IsWindowVisible(app.main));
}

}  // namespace
