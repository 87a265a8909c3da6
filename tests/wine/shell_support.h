// Helpers of the shell's Wine-side tests: the main window's pages and tabs, the tray icon, a help-viewer stand-in.
#ifndef PICTROVE_SHELL_SUPPORT_H
#define PICTROVE_SHELL_SUPPORT_H

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/support/wine_support.h"

namespace shelltest {

// Control ids of the main window (as in the resource script).
enum {
    TabId = 1001, NewId = 1002, QuitId = 1003, HideId = 1004, OpenId = 40001,
    CaptureHotKeyId = 111, TrayMessage = 1025,
};

// The page (a child dialog of the main window) that holds control `controlId`; null when none.
HWND PageHolding(HWND main, int controlId);
// The five pages in tab order, found by a control each holds.
std::vector<HWND> Pages(HWND main);

// The text of tab `index` of another process's tab control (through memory in that process).
std::string TabText(HWND tab, int index);
int TabCount(HWND tab);
int SelectedTab(HWND tab);

// The rectangle of tab `index` of another process's tab control, in the control's client coordinates.
bool TabItemRect(HWND tab, int index, RECT* rect);
// Clicks tab `index` as a user would (so the program gets TCN_SELCHANGE).
bool ClickTab(HWND main, int index);
// The screen point of a caption button of `window` whose hit-test code is `hit` (HTCLOSE, HTHELP).
bool CaptionButtonPoint(HWND window, LRESULT hit, POINT* at);
void RightClick(int x, int y);
// The visible capture overlay of process `pid`, waited for up to `timeoutMs`; null when none.
HWND WaitOverlay(DWORD pid, DWORD timeoutMs);

// Screen point of the program's tray icon: the taskbar's notification area at its right end.
POINT TrayIconPoint();

// The pixels of the taskbar's notification area (its right-hand 120 pixels), to compare.
std::vector<DWORD> TrayAreaPixels();

// A window of class "MS_WINHELP" in the test: WinHelpA hands its requests to such a window
// (WM_COPYDATA), so a test sees what the program asked of the help viewer.
struct HelpRequest {
    UINT command;
    DWORD data;
    std::string file;
};
class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();
    const std::vector<HelpRequest>& Requests() const;
    void Clear();
private:
    HWND window_;
};

// Starts the program and waits until its start-up has finished (the instance value names its main window).
bool StartReady(wt::App* app);
// Starts the program where a message holds start-up up (as the hot-key message does): the main
// window is found by its tabs as soon as it exists. False when it does not come within 15 s.
bool StartHeldUpByMessage(wt::App* app);
// Empties the hive and starts the program; the test fails at once when it does not start.
void StartFresh(wt::App* app);
// The instance value "Pictrove" of the settings key, or ~0 when absent.
DWORD InstanceValue();
// Ends in order (Quit) and checks the exit code 0; falls back to killing.
void QuitAndExpectZero(wt::App* app);

// Visible top-level windows of a process with a class, e.g. message boxes ("#32770") other than the main window.
HWND WaitMessageBox(DWORD pid, HWND except, DWORD timeoutMs);
// The static text of a message box (the control showing the message).
std::string MessageBoxText(HWND box);

}  // namespace shelltest

#endif
