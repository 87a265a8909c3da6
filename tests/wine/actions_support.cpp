// Helpers of the actions' Wine-side tests.
#include "tests/wine/actions_support.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

namespace acttest {

// Prepares the program's settings, drives it with real keys and mouse moves, and reads back what
// it shows or writes. Tests usually call StartWith first, then trigger a capture, then use one of
// the waiting helpers, which poll through wt::WaitFor because the program is a separate process
// and answers in its own time. Dialog helpers build on OpenDialogs, balloon helpers on
// BalloonWindow. The decoders work on bytes already read and report malformed data through a valid
// flag. Helpers that use ASSERT macros return void, as those macros require.
void StartWith(const Options& options, wt::App* app)
{
    // Values left by an earlier test would otherwise survive next to the ones written below.
    wt::DeleteSettings();
    HKEY root = HKEY_CURRENT_USER;
    const char* key = wt::SettingsKey;
    wt::WriteDword(root, key, "OptDefAct", options.defaultAction);
    wt::WriteDword(root, key, "OptCapMode", options.captureMode);
    wt::WriteDword(root, key, "OptAHide", options.hideOnAction);
    wt::WriteDword(root, key, "OptDefCol", options.defaultColour);
    wt::WriteDword(root, key, "OptStMin", options.startMinimized);
    wt::WriteString(root, key, "EdtTmpPath", options.sequentialPath.c_str());
    wt::WriteString(root, key, "EdtPrgPath", options.editorPath.c_str());
    // A negative type writes nothing, so the program meets a key that has no EdtFmt value at all.
    if (options.fileType >= 0)
        wt::WriteDword(root, key, "EdtFmt", static_cast<DWORD>(options.fileType));
    ASSERT_TRUE(wt::StartPictrove(app)) << "Pictrove did not start";
    // Ready for captures once the hot-key is registered.
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
}

void PressHotKey()
{
    wt::KeyPress(VK_SNAPSHOT);
}

// The button goes down at the first corner, and the pointer passes the midpoint before the second:
// from (100, 100) to (300, 200) it goes through (200, 150). Coordinates are screen pixels.
void CaptureRectangle(char letter, int x1, int y1, int x2, int y2)
{
    PressHotKey();
    HWND overlay = nullptr;
    // Keys reach the foreground window only, and the overlay takes it a moment after it shows.
    ASSERT_TRUE(wt::WaitFor([&] {
        return (overlay = FindWindowA("PictroveCaptureWnd", NULL)) && IsWindowVisible(overlay) &&
               GetForegroundWindow() == overlay;
    }, 10000));
    wt::PumpFor(200);
    // A letter of 0 skips the typing, so the capture is made with no action chosen in the overlay.
    if (letter) {
        char text[2] = {letter, 0};
        wt::TypeText(text);
        wt::PumpFor(100);
    }
    // Each step is given time to arrive: the selection follows the moves, not the release point.
    wt::MouseMove(x1, y1);
    wt::MouseDown(x1, y1);
    wt::MouseMove((x1 + x2) / 2, (y1 + y2) / 2);
    wt::PumpFor(100);
    wt::MouseMove(x2, y2);
    wt::PumpFor(200);
    wt::MouseUp(x2, y2);
}

HWND BalloonWindow()
{
    HWND tip = nullptr;
    // Passing the last hit back in continues the search after it, and null starts it at the top.
    // Ordinary tool tips share this class, so the style bit and visibility pick out the balloon.
    while ((tip = FindWindowExA(nullptr, tip, "tooltips_class32", nullptr)) != nullptr)
        if (IsWindowVisible(tip) && (GetWindowLongA(tip, GWL_STYLE) & 0x40))   // TTS_BALLOON
            return tip;
    return nullptr;
}

std::wstring BalloonText()
{
    // The text is asked for by message because GetWindowText doesn't fetch the text of a control
    // in another process. With no balloon the buffer stays empty, and a text over 511 characters
    // is cut.
    HWND tip = BalloonWindow();
    wchar_t text[512] = L"";
    if (tip)
        SendMessageW(tip, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string BalloonOnView()
{
    char narrow[1024] = "";
    // In code page 1252 the long dash becomes the single byte 0x97, which is how the tests spell
    // it in their expected strings.
    WideCharToMultiByte(1252, 0, BalloonText().c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

std::string BalloonAfter(const std::function<void()>& act, const std::string& expected)
{
    // This has to be read before the action runs, as afterwards an old balloon could not be told
    // from the new one.
    const bool oneOnView = !BalloonOnView().empty();
    act();
    // A new balloon of the icon takes the place of the one on view at once, and shows two seconds later.
    if (oneOnView)
        wt::WaitFor([] { return BalloonOnView().empty(); }, 3000, 20);
    std::string seen;
    // The last text polled is kept even on timeout, so a failing comparison shows what the balloon
    // really said.
    wt::WaitFor([&] { return (seen = BalloonOnView()) == expected; }, 8000, 50);
    return seen;
}

std::vector<HWND> OpenDialogs(const wt::App& app)
{
    std::vector<HWND> open;
    for (HWND window : wt::TopWindowsOf(app.pid))
        if (window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770")
            open.push_back(window);
    return open;
}

HWND WaitDialog(const wt::App& app, DWORD timeoutMs)
{
    HWND found = nullptr;
    wt::WaitFor([&] {
        std::vector<HWND> open = OpenDialogs(app);
        // Each poll sets the result afresh, so a dialog that has closed again is not returned.
        found = open.empty() ? nullptr : open.front();
        return found != nullptr;
    }, timeoutMs);
    return found;
}

std::string MessageText(HWND box)
{
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? wt::TextOf(text) : "";
}

std::string TakeMessage(const wt::App& app, DWORD timeoutMs)
{
    HWND box = WaitDialog(app, timeoutMs);
    if (!box)
        return "";
    // The text is read before OK is posted, because the control goes away with the box. Waiting
    // for the box to vanish keeps the next WaitDialog from finding it again.
    std::string text = MessageText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    wt::WaitFor([&] { return !IsWindow(box); }, 5000);
    return text;
}

bool NoDialogFor(const wt::App& app, DWORD ms)
{
    // A dialog ends the wait early with false, while success takes the whole time given.
    return WaitDialog(app, ms) == nullptr;
}

HWND WaitSaveDialog(const wt::App& app)
{
    HWND dialog = nullptr;
    // The inner wait is short so that the name field is looked for again and again: it may appear
    // later than the dialog itself.
    wt::WaitFor([&] { return (dialog = WaitDialog(app, 100)) && wt::FileDialogNameField(dialog); }, 10000);
    return dialog;
}

void TypeFileName(HWND dialog, const std::string& name)
{
    SetForegroundWindow(dialog);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000)) << "keys need the dialog in front";
    SetFocus(wt::FileDialogNameField(dialog));
    // With an empty name only Enter is sent, which confirms whatever the field already holds.
    if (!name.empty())
        wt::TypeText(name.c_str());
    wt::KeyPress(VK_RETURN);
}

HWND WaitDialogOtherThan(const wt::App& app, HWND except, DWORD timeoutMs)
{
    HWND found = nullptr;
    wt::WaitFor([&] {
        for (HWND window : OpenDialogs(app))
            if (window != except)
                found = window;
        return found != nullptr;
    }, timeoutMs);
    return found;
}

HWND ActionsPage(const wt::App& app)
{
    HWND page = nullptr;
    // The page is known by the preview control it holds. Only direct children of the main window
    // are searched, and the result is null when none has it.
    for (HWND child = GetWindow(app.main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, PreviewId))
            page = child;
    return page;
}

bool WaitMainVisible(const wt::App& app, bool visible, DWORD timeoutMs)
{
    // IsWindowVisible returns some nonzero value for true, so it is turned into a bool before the
    // comparison.
    return wt::WaitFor([&] { return (IsWindowVisible(app.main) != 0) == visible; }, timeoutMs);
}

void MakeFolder(const std::string& path)
{
    // The result is ignored, so an existing folder is fine. Only the last level is made; the
    // parent must exist.
    CreateDirectoryA(path.c_str(), NULL);
}

// Empties the folder depth first, since RemoveDirectory takes only empty ones. A missing folder
// passes quietly: the search finds nothing and the final removal just fails.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Following these two entries would recurse into the same folder forever or climb into
            // its parent.
            if (name == "." || name == "..")
                continue;
            std::string full = path + "\\" + name;
            // A read-only file can't be deleted, so the attributes are reset first.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(search, &found));
        // The search handle is closed before the folder is removed, because an open one would keep
        // it in place.
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> data;
    // Sharing for writing lets the file be opened while its writer still has it open. A file that
    // can't be opened gives an empty vector, the same as an empty file.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return data;
    DWORD size = GetFileSize(file, NULL);
    data.resize(size);
    DWORD read = 0;
    if (size)
        ::ReadFile(file, data.data(), size, &read, NULL);
    // Cut to the bytes that really arrived, so a failed read leaves nothing rather than zeros.
    data.resize(read);
    CloseHandle(file);
    return data;
}

void WriteFile(const std::string& path, const std::string& content)
{
    // An existing file is replaced, and its old content is lost.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, NULL);
    CloseHandle(file);
}

bool WaitFile(const std::string& path, DWORD timeoutMs)
{
    // The writer creates, then fills: wait until the size stops changing as well.
    DWORD last = INVALID_FILE_SIZE;
    return wt::WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            return false;
        // Two polls in a row must see the same nonzero size: 0, 4096, 9000, 9000 succeeds at the
        // fourth. The start value of last keeps the first poll from matching.
        bool steady = data.nFileSizeLow != 0 && data.nFileSizeLow == last;
        last = data.nFileSizeLow;
        return steady;
    }, timeoutMs, 50);
}

std::vector<std::string> FilesIn(const std::string& folder, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The order in which the file system lists names is not fixed, and the tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

uint32_t Le32(const uint8_t* at)
{
    // The top byte is widened to unsigned before the shift, as a value of 128 or more would run
    // into the sign bit of an int. The bytes 36 00 00 00 in hex give 54.
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

Bitmap DecodeDib(const std::vector<uint8_t>& block)
{
    Bitmap bitmap;
    if (block.size() < 40 || Le32(block.data()) != 40)
        return bitmap;
    const uint8_t* h = block.data();
    bitmap.width = static_cast<int32_t>(Le32(h + 4));
    bitmap.height = static_cast<int32_t>(Le32(h + 8));
    bitmap.bits = h[14] | h[15] << 8;
    bitmap.xPelsPerMeter = static_cast<int32_t>(Le32(h + 24));
    bitmap.yPelsPerMeter = static_cast<int32_t>(Le32(h + 28));
    // Four bytes for each palette colour: 2, 16 or 256 of them. Other depths are taken to have no
    // palette.
    bitmap.paletteBytes = bitmap.bits == 1 ? 8 : bitmap.bits == 4 ? 64 : bitmap.bits == 8 ? 1024 : 0;
    // Rows are padded to whole 32-bit units. At 201 pixels and 24 bits, (4824 + 31) / 32 is 151,
    // so a row takes 604 bytes and 101 rows take 61004.
    bitmap.imageBytes = static_cast<uint32_t>((bitmap.width * bitmap.bits + 31) / 32 * 4 * bitmap.height);
    // The size stated in the header and the real length must both agree with the computed one. The
    // other fields stay filled in when they don't.
    bitmap.valid = Le32(h + 20) == bitmap.imageBytes && block.size() == 40 + bitmap.paletteBytes + bitmap.imageBytes;
    return bitmap;
}

Bitmap DecodeBitmapFile(const std::vector<uint8_t>& file)
{
    Bitmap bitmap;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || Le32(file.data() + 2) != file.size())
        return bitmap;
    // The 14 bytes of the file header are dropped, which leaves a block as the clipboard would
    // hold it.
    bitmap = DecodeDib(std::vector<uint8_t>(file.begin() + 14, file.end()));
    // Pixels must start right after both headers and the palette: 14 + 40 = 54 at 24 bits, 54 +
    // 1024 = 1078 at 8 bits.
    if (Le32(file.data() + 10) != 54 + bitmap.paletteBytes)
        bitmap.valid = false;
    return bitmap;
}

std::vector<uint8_t> ClipboardBlock(UINT format)
{
    std::vector<uint8_t> block;
    if (!OpenClipboard(NULL))
        return block;
    // The handle belongs to the clipboard, so the bytes are copied before it is closed and the
    // handle is not freed here.
    HANDLE data = GetClipboardData(format);
    if (data) {
        const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(data));
        if (bytes)
            block.assign(bytes, bytes + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return block;
}

std::vector<uint8_t> ClipboardDib()
{
    return ClipboardBlock(CF_DIB);
}

std::vector<uint8_t> WaitClipboardDib(DWORD timeoutMs)
{
    std::vector<uint8_t> block;
    // ClipboardDib also returns nothing while another program has the clipboard open, and the poll
    // then simply tries again.
    wt::WaitFor([&] { return IsClipboardFormatAvailable(CF_DIB) && !(block = ClipboardDib()).empty(); }, timeoutMs, 50);
    return block;
}

void PutClipboardText(const char* text)
{
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    // The terminating zero is counted, because CF_TEXT marks its end with it.
    size_t length = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
    std::memcpy(GlobalLock(block), text, length);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::string PicturesFolder()
{
    char folder[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(NULL, CSIDL_MYPICTURES, NULL, SHGFP_TYPE_CURRENT, folder)))
        return "";
    return folder;
}

PngHeader DecodePngHeader(const std::vector<uint8_t>& file)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngHeader header;
    // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, checksum
    // 4. The checksum itself is not compared.
    if (file.size() < 33 || std::memcmp(file.data(), signature, 8) != 0 || std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        return header;
    // PNG numbers have the high byte first, unlike those in bitmaps: 00 00 00 C9 is 201.
    auto big = [&](size_t at) {
        return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 | file[at + 3];
    };
    header.valid = true;
    header.width = big(16);
    header.height = big(20);
    header.depth = file[24];
    header.colourType = file[25];
    return header;
}

std::string TestFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string folder = path;
    // Adding 1 keeps the backslash, so callers append a file name directly.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string InstallEditor(const std::string& folder)
{
    MakeFolder(folder);
    std::string editor = folder + "\\actions_editor.exe";
    // FALSE lets the copy replace one from an earlier test. EXPECT is used because ASSERT can't
    // stand in a function that returns a value.
    EXPECT_TRUE(CopyFileA((TestFolder() + "actions_editor.exe").c_str(), editor.c_str(), FALSE));
    DeleteFileA((editor + ".txt").c_str());
    return editor;
}

}  // namespace acttest
