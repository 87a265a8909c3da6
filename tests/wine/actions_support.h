// Helpers of the actions' Wine-side tests: settings before start, captures by hot-key, message boxes, bitmap files.
#ifndef PICTROVE_ACTIONS_SUPPORT_H
#define PICTROVE_ACTIONS_SUPPORT_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/wine/support/wine_support.h"

namespace acttest {

// Control ids of the Actions page and of the main window's command button.
enum {
    PreviewId = 1005, AdjustId = 1006, SaveAsId = 1007, CopyId = 1008, EditId = 1009, PrintId = 1010,
    ColorModeId = 1058, DimensionsId = 1059, SaveId = 1077, NewId = 1002,
};

// Settings written into a fresh hive before the program starts.
struct Options {
    DWORD defaultAction = 0;        // OptDefAct
    DWORD captureMode = 2;          // OptCapMode: Screen, so a hot-key press captures at once
    DWORD hideOnAction = 1;         // OptAHide
    DWORD defaultColour = 0;        // OptDefCol
    DWORD startMinimized = 1;       // OptStMin
    std::string sequentialPath;     // EdtTmpPath
    std::string editorPath;         // EdtPrgPath
    int fileType = -1;              // EdtFmt; -1 writes none, as a version before the choice left the key
};

// Fresh hive with these options, program started; the test fails at once when it does not start.
void StartWith(const Options& options, wt::App* app);

// Presses the capture hot-key (Print Screen).
void PressHotKey();
// A Rectangle-mode capture: hot-key, the typed letter (0 for none), then a drag from (x1, y1) to (x2, y2).
void CaptureRectangle(char letter, int x1, int y1, int x2, int y2);

// The tray's balloons: Wine's taskbar shows them as balloon tool tips of its own process, two
// seconds after the request, for at least ten seconds, one at a time. The text of the one on view
// ("" when none), as it is and in the program's code page (Windows-1252 here).
std::wstring BalloonText();
// The balloon's own window; each new balloon comes in a new one. Null when none is on view.
HWND BalloonWindow();
std::string BalloonOnView();
// Does `act`, then waits for the balloon it brings to say `expected` (first for one on view to go);
// returns what the balloon said last.
std::string BalloonAfter(const std::function<void()>& act, const std::string& expected);

// The visible message boxes and dialogs of the process (class #32770) other than the main window.
std::vector<HWND> OpenDialogs(const wt::App& app);
// The first of them once there is one; null on timeout.
HWND WaitDialog(const wt::App& app, DWORD timeoutMs);
// The message of a message box (static control 0xFFFF).
std::string MessageText(HWND box);
// Waits for a message box, returns its text and dismisses it with OK; "" when none came.
std::string TakeMessage(const wt::App& app, DWORD timeoutMs = 10000);
// True when no dialog of the process shows up during `ms`.
bool NoDialogFor(const wt::App& app, DWORD ms);

// The Save As dialog of the process once it is open (it has a file-name field); null on timeout.
HWND WaitSaveDialog(const wt::App& app);
// Brings the dialog to the front, types the name into its file-name field and presses Enter.
void TypeFileName(HWND dialog, const std::string& name);
// The first visible dialog of the process other than `except` (e.g. the overwrite prompt over
// the Save As dialog); null on timeout.
HWND WaitDialogOtherThan(const wt::App& app, HWND except, DWORD timeoutMs = 10000);

// The Actions page (the child dialog holding the preview).
HWND ActionsPage(const wt::App& app);
// Waits until the main window is visible (or hidden); false on timeout.
bool WaitMainVisible(const wt::App& app, bool visible, DWORD timeoutMs = 10000);

// Folders and files, all by Windows path.
void MakeFolder(const std::string& path);
void RemoveTree(const std::string& path);
bool FileExists(const std::string& path);
std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool WaitFile(const std::string& path, DWORD timeoutMs = 10000);
// Names in a folder matching the pattern (e.g. "*.BMP"), sorted.
std::vector<std::string> FilesIn(const std::string& folder, const char* pattern);

// The parts of a bitmap file or clipboard block that the tests compare.
struct Bitmap {
    bool valid = false;
    int32_t width = 0, height = 0, bits = 0;
    int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    uint32_t paletteBytes = 0, imageBytes = 0;
};
// Reads a device-independent bitmap block (40-byte header first) of exactly header + palette + pixels.
Bitmap DecodeDib(const std::vector<uint8_t>& block);
// Reads a bitmap file: "BM", the sizes in its file header, then the block as above.
Bitmap DecodeBitmapFile(const std::vector<uint8_t>& file);

// The block of that format on the clipboard; empty when there is none.
std::vector<uint8_t> ClipboardBlock(UINT format);
// The CF_DIB block on the clipboard; empty when there is none.
std::vector<uint8_t> ClipboardDib();
// Waits for a CF_DIB block to arrive and returns it; empty on timeout. The clipboard is opened only
// once the block is announced: opening it while polling would make the program's own open fail.
std::vector<uint8_t> WaitClipboardDib(DWORD timeoutMs);
// Puts a text on the clipboard, so a copy's effect is visible.
void PutClipboardText(const char* text);

// The user's Pictures folder (a real folder of the prefix copy, not the Unix home).
std::string PicturesFolder();
// A PNG file's width, height, bit depth and colour type from its IHDR chunk; valid when the
// signature and the chunk are there.
struct PngHeader {
    bool valid = false;
    uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
};
PngHeader DecodePngHeader(const std::vector<uint8_t>& file);

// The folder of the test program, ending in '\'.
std::string TestFolder();

// A copy of the stand-in editor (tests/wine/fixtures/actions_editor) in `folder`, which is made;
// returns its path. It records what it received in <path>.txt, removed here. The copy lives in the
// run's own prefix: the build folder is shared by every run, and another run's record would be
// taken for this one's.
std::string InstallEditor(const std::string& folder);

}  // namespace acttest

#endif
