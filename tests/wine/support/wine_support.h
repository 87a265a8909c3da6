// Helpers for Wine-side tests: start and end Pictrove.exe, find its windows, inject input, read the registry.
#ifndef PICTROVE_WINE_SUPPORT_H
#define PICTROVE_WINE_SUPPORT_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wt {

// ---- waiting (wait.cpp) ------------------------------------------------------------------
// Polls `done` every `stepMs` until it is true or `timeoutMs` has passed; returns its last
// result. Messages of the calling thread are dispatched while waiting, so windows the test
// itself owns keep working.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs, DWORD stepMs = 10);
// Dispatches every pending message of the calling thread.
void PumpMessages();
// Lets `ms` pass while dispatching messages (for "nothing must happen" checks only).
void PumpFor(DWORD ms);

// ---- processes (process.cpp) --------------------------------------------------------------
struct App {
    HANDLE process = nullptr;
    HANDLE thread = nullptr;
    DWORD pid = 0;
    HWND main = nullptr;   // the main window, once ready
};

// The program under test, from PICTROVE_EXE (set by the harness); "" when not set.
std::string PictroveExe();
// Starts `exe` with the optional parameter text; false (and GetLastError) when it cannot start.
bool StartProcess(const char* exe, const char* params, App* app);
// Starts Pictrove.exe and waits until it is ready: its main window (a dialog with the caption
// "Pictrove" owned by the process) exists, the instance value of the settings key names it,
// and the process waits for input; or start-up is held up by a dialog (a message box) that the
// main window owns, which the test then answers. False when it ends or is not ready within
// `timeoutMs`, with the reason on stderr; the process is then left to the caller (see Close).
bool StartPictrove(App* app, DWORD timeoutMs = 15000);
// The same for a Pictrove.exe elsewhere (an installed one).
bool StartPictroveAt(const std::string& exe, App* app, DWORD timeoutMs = 15000);
// Waits for the process to end; false on timeout. `exitCode` may be null.
bool WaitExit(const App& app, DWORD timeoutMs, DWORD* exitCode);
// Ends Pictrove in order: command 1003 ("&Quit") posted to its main window.
bool Quit(const App& app, DWORD timeoutMs, DWORD* exitCode);
// Ends it as Windows does at log-off: WM_QUERYENDSESSION sent to its main window; `answer`
// receives the window's reply (may be null).
bool EndSession(const App& app, DWORD timeoutMs, DWORD* exitCode, LRESULT* answer = nullptr);
// Kills the process (exit code `code`) and waits for it to go.
void Kill(const App& app, UINT code = 99);
// Kills the process if it still runs and closes the handles; safe to call twice.
void Close(App* app);

// ---- windows (windows_of.cpp) ----------------------------------------------------------
// Top-level windows of process `pid`, visible or not, without Wine's own helper windows
// (IME, tool tips, the tray and desktop windows).
std::vector<HWND> TopWindowsOf(DWORD pid);
// The first top-level window of `pid` whose class and caption match (null matches any).
HWND FindTopWindow(DWORD pid, const char* className, const char* caption);
// Waits for such a window; null on timeout.
HWND WaitTopWindow(DWORD pid, const char* className, const char* caption, DWORD timeoutMs);
std::string ClassOf(HWND window);
// The text of any window, also of another process's controls (WM_GETTEXT, not GetWindowText).
std::string TextOf(HWND window);
// The window with the keyboard focus in the thread of `window` (of any process); null when none.
HWND FocusOf(HWND window);
// The file-name field of an explorer-style open or save dialog: the edit inside control 1148 (a
// combo; in Wine a ComboBoxEx32 around a ComboBox); null when there is none yet.
HWND FileDialogNameField(HWND dialog);

// ---- input (input.cpp) -----------------------------------------------------------------
// Everything goes through SendInput, as a user's keyboard and mouse would.
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void KeyPress(WORD vk);
// A key pressed while a modifier (VK_SHIFT, VK_CONTROL, VK_MENU) is held, in one input batch,
// since Wine may reset a held modifier to the X server's state between separate calls.
void KeyChord(WORD modifier, WORD vk);
// Types printable ASCII text, with Shift where the layout needs it.
void TypeText(const char* text);
// The absolute-mouse value for screen coordinate `pos` on an axis of `size` pixels.
LONG AbsoluteCoordinate(int pos, int size);
// Moves the cursor to screen point (x, y) and waits until GetCursorPos reports it.
bool MouseMove(int x, int y);
// Left button down / up at screen point (x, y): the cursor moves there with the press, so the
// target also sees a mouse move there first.
void MouseDown(int x, int y);
void MouseUp(int x, int y);
// The right button likewise, positioned: a bare right press can land where the cursor was before.
void RightDown(int x, int y);
void RightUp(int x, int y);
// Left button down / up where Wine has the cursor, without a move message. Right after windows
// appeared or vanished under the cursor this can still be the point before the last MouseMove
// (GetCursorPos does not show it); use the positioned forms unless the move message matters.
void MouseDown();
void MouseUp();
// Move, then press and release there (positioned, as above).
void Click(int x, int y);
// A click on the middle of a window's rectangle.
void ClickCentre(HWND window);
// Clicks the middle of a control and waits until it has its thread's keyboard focus: the way into
// another process's field, which SetFocus does not reach. False on timeout.
bool ClickInto(HWND control, DWORD timeoutMs = 3000);
// Move, press, move through the midpoint and to the end, release there.
void Drag(int x1, int y1, int x2, int y2);
// True while some window of the desktop holds the global hot-key (MOD_... flags, virtual key):
// registering it then fails with error 1409. Leaves no registration behind.
bool HotKeyTaken(UINT modifiers, UINT vk);

// ---- registry (registry.cpp) -----------------------------------------------------------
struct RegValue {
    bool found = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;   // exactly the stored bytes; data.size() is the data length
    DWORD Dword() const;      // the first 4 bytes as a little-endian number, 0 if shorter
    float Float() const;      // the first 4 bytes as a float, 0 if shorter
    std::string Text() const; // the data up to the first zero byte
};

// The key of Pictrove's settings and of the automatic-start entry, under HKEY_CURRENT_USER.
extern const char* const SettingsKey;   // Software\Talvenor\Pictrove
extern const char* const RunKey;        // Software\Microsoft\Windows\CurrentVersion\Run

RegValue ReadValue(HKEY root, const char* key, const char* name);
// Names of all values of a key (empty when the key is absent).
std::vector<std::string> ValueNames(HKEY root, const char* key);
bool KeyExists(HKEY root, const char* key);
bool WriteDword(HKEY root, const char* key, const char* name, DWORD value);
bool WriteString(HKEY root, const char* key, const char* name, const char* text);
bool WriteBinary(HKEY root, const char* key, const char* name, const void* data, DWORD size);
// A fresh hive for Pictrove: removes the settings key (also a locked one, or a link) and the
// "Pictrove" value of the Run key.
void DeleteSettings();
// Gives the settings key (created when absent) an access list that lets everyone read it and
// nobody write, as an administrator's lock would; false when that fails. DeleteSettings undoes it.
bool LockSettingsKey();
// Puts a registry link to a key that does not exist in place of the settings key.
bool MakeSettingsKeyADanglingLink();

// ---- a full drive (drive.cpp) ---------------------------------------------------------------
// Fills `drive` ("T:") with the file <drive>\filler until a write fails, then cuts it back to
// leave `room` bytes; `freeBytes` receives what the drive then reports free. False when the file
// cannot be made or the free space not read. The caller deletes the file.
bool FillDrive(const std::string& drive, ULONGLONG room, ULONGLONG* freeBytes);

// ---- the system's entry points and the program's manifest (manifest.cpp) -------------------
// An entry point of a loaded system DLL, looked up since the headers declare many of them for
// Vista and later only; null when there is none.
template <typename Proc>
Proc SystemProc(const char* module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(module), name)));
}
// A windowsSettings value of the manifest of `exe` (resource 1) as the system's loader reads it
// through an activation context (QueryActCtxSettingsW; a null `schema` is the 2005 one). What
// went wrong instead, in brackets: "(not set)", "(no activation context)", "(no
// QueryActCtxSettingsW)".
std::wstring ManifestSetting(const std::string& exe, const WCHAR* schema, const WCHAR* name);

// ---- the system's texts (system_text.cpp) -------------------------------------------------
// The system's text for an error code, on one line, as Pictrove's file messages show it.
std::string SystemText(DWORD code);

// ---- the screen (screen.cpp) -------------------------------------------------------------
// The screen's pixels in a window's rectangle, as COLORREF values row by row from the top.
struct ScreenPixels {
    int width = 0, height = 0;
    std::vector<COLORREF> colours;
    COLORREF At(int x, int y) const { return colours[static_cast<size_t>(y * width + x)]; }
    int Count(COLORREF colour) const;
};
ScreenPixels ScreenPixelsOf(HWND window);
// The screen's pixels in an area of the virtual screen (screen coordinates), 4 bytes each (blue,
// green, red, unused), row by row from the top.
std::vector<uint8_t> ScreenBytes(RECT area);
// Wine has no Times New Roman and draws it in a wider stand-in. Where a font with its metrics is
// installed (URW's Nimbus Roman), programs started from now on get that instead; true when so.
bool UseTimesCompatibleFont();
void DropTimesCompatibleFont();
// Whether the machine has the CJK font (WenQuanYi Micro Hei, tools/setup.sh) that the prefix
// template links to the dialogs' face and puts under Windows' CJK face names (cjk-fonts.reg).
bool HasCjkFont();

// ---- monitors (monitors.cpp) --------------------------------------------------------------
// Under `run-wine-test --monitors LAYOUT` the run has two monitors; MonitorLayout() names the
// layout ("" for the one virtual desktop), LayoutMonitors() gives the monitors it places, the
// primary first (empty without a layout).
std::string MonitorLayout();
std::vector<RECT> LayoutMonitors();
struct Monitor {
    RECT area, work;
    bool primary;
};
// EnumDisplayMonitors' monitors, in its order.
std::vector<Monitor> Monitors();
// SM_XVIRTUALSCREEN ... SM_CYVIRTUALSCREEN as a rectangle.
RECT VirtualScreen();

// ---- requests to the harness (harness_requests.cpp) --------------------------------------
// Both are false when not run under the harness or not done within `timeoutMs`.
// Asks the harness to save the virtual desktop in its screenshot folder (PICTROVE_SHOT_DIR) as
// <name>.png, or as <name> when that ends in ".png" or ".bmp" (a 24-bit bottom-up bitmap).
bool TakeScreenshot(const char* name, DWORD timeoutMs = 10000);
// Presses or releases a key in the X server ("keydown" / "keyup", an X key name of letters,
// digits and underscores). Wine takes the key state from X when windows gain focus or the mouse
// acts, so a key held through SendInput alone reads as up again in another process; a key held
// in X stays down for everyone. The harness runs xdotool for the test: a Unix program started
// from the Wine side comes back with no process handle and a garbage thread handle, whose
// closing once closed the test's own standard output.
bool XKey(const char* action, const char* key, DWORD timeoutMs = 10000);

}  // namespace wt

#endif
