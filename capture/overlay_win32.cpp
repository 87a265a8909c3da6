// The capture overlay window: opening it over a frozen copy of the screen, its procedure, and its marks.
#include "capture/overlay.h"

#include "actions/actions.h"
#include "actions/shell_link.h"
#include "capture/frozen_screen.h"
#include "capture/grab.h"
#include "capture/virtual_screen.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/monitors_win32.h"
#include "core/report.h"
#include "settings/settings.h"

HWND OverlayWindow = 0;
HDC OverlayDC = 0;

static CaptureMode CurrentMode()
{
    return CaptureModeOf(Settings.OptCapMode);
}

static void InvertFrame(CaptureRect rect)
{
    CaptureBar bars[4];
    const int count = FrameBars(rect, bars);
    for (int i = 0; i < count; ++i)
        PatBlt(OverlayDC, bars[i].x, bars[i].y, bars[i].width, bars[i].height, DSTINVERT);
}

static void InvertFocusRect(CaptureRect rect)
{
    RECT focus = {rect.left, rect.top, rect.right, rect.bottom};
    DrawFocusRect(OverlayDC, &focus);
}

void DrawSelectionFrame()
{
    CaptureRect focus;
    if (PlanSelectionFrame(&focus) && OverlayDC)
        InvertFocusRect(focus);
}

void MoveSelection(int left, int top, int right, int bottom)
{
    DrawSelectionFrame();
    DragRect = {left, top, right, bottom};
    DrawSelectionFrame();
}

void HighlightWindowRect(HighlightRequest request, CaptureRect rect)
{
    CaptureRect frames[2];
    const int count = PlanHighlight(request, rect, OverlayWidth(), OverlayHeight(), frames);
    for (int i = 0; i < count && OverlayDC; ++i)
        InvertFrame(frames[i]);
}

// The frozen image over the whole overlay, then the marks on view drawn again, so the exclusive-or
// drawings stay balanced whatever part of the window was repainted.
static void PaintOverlay(HWND window)
{
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    if (OverlayDC == 0)
        return;
    if (FrozenScreenDC)
        BitBlt(OverlayDC, 0, 0, OverlayWidth(), OverlayHeight(), FrozenScreenDC, 0, 0, SRCCOPY);
    if (SelectionFrameOnView)
        InvertFocusRect(SelectionFocusRect(Selection));
    if (HighlightOnView)
        InvertFrame(HighlightRect);
}

// Where the pointer was as the overlay opened: Screen mode's monitor, even if it moves on meanwhile.
static POINT OpeningPointer = {0, 0};

// Screen mode takes the monitor under the pointer, or with "All monitors" the whole overlay.
static void SelectScreenModeArea()
{
    Selection = ScreenModeSelection(OverlayMonitors, OverlayBox, OpeningPointer.x, OpeningPointer.y,
                                    Settings.OptAllMon != 0);
}

static void OnShown(HWND window)
{
    ResetCaptureState(CurrentMode(), OverlayWidth(), OverlayHeight());
    if (CurrentMode() == CaptureMode::Screen)
        SelectScreenModeArea();
    HighlightWindowRect(HighlightRequest::Reset);
    SetFocus(window);
    if (OverlayDC == 0)
        OverlayDC = GetWindowDC(window);
    if (CurrentMode() == CaptureMode::Screen)
        PostMessageA(window, WM_LBUTTONUP, 0, 0);
}

// The letter keys still held would reach the action (a dialog, the editor) as typing: wait them out.
static void WaitForLetterKeys()
{
    static const int keys[] = {'P', 'C', 'E', 'S', 'A'};
    for (int key : keys)
        while (GetAsyncKeyState(key) & 0x8000)
            Sleep(100);
}

// The capture that is still in the buffer stays, with its screen; the main window comes back if it was showing.
static void EndWithoutGrab()
{
    if (EndCapture(false))
        ShellLink.showMainWindow(true);
}

static void CancelCapture(HWND window)
{
    SelectionStarted = 0;
    DestroyWindow(window);
    OverlayWindow = 0;
    EndWithoutGrab();
}

static void OnLeftButtonUp(HWND window)
{
    if (DecideLeftUp(CurrentMode()) == LeftUpStep::KeepSelecting)
        return;
    int grabbed = GrabSelection();
    WaitForLetterKeys();
    DestroyWindow(window);
    OverlayWindow = 0;
    if (grabbed == 0) {
        EndCapture(true);
        RunCaptureAction(ActionLetter);
        return;
    }
    // Nothing new was stored, so no action runs on the capture that is still there.
    EndWithoutGrab();
    if (const char* failure = GrabFailureText(grabbed))
        ShowWarning("%s", failure);
}

static void OnRightButtonDown()
{
    switch (DecideRightDown(&Settings.OptCapMode)) {
    case RightDownStep::LeaveWindowMode:
        HighlightWindowRect(HighlightRequest::Erase);
        HighlightWindowRect(HighlightRequest::Reset);
        break;
    case RightDownStep::EnterWindowMode:
        HighlightWindowUnderCursor();
        break;
    case RightDownStep::Nothing:
        break;
    }
}

LRESULT CALLBACK CaptureOverlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ShellLink.wheelRollMessage != 0 && message == ShellLink.wheelRollMessage) {
        SendMessageA(window, WM_RBUTTONDOWN, 0, 0);
        return 0;
    }
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam)
            OnShown(window);
        else
            ReleaseCapture();
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT draws every pixel; erasing first would only flicker.
        return 1;
    case WM_PAINT:
        PaintOverlay(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            CancelCapture(window);
        return 0;
    case WM_CLOSE:
        CancelCapture(window);   // Alt+F4
        return 0;
    case WM_CHAR:
        ActionLetter = ActionLetterFor(unsigned(wParam));
        return 0;
    case WM_MOUSEMOVE:
        switch (DecideMouseMove(CurrentMode())) {
        case MoveStep::Highlight:
            HighlightWindowUnderCursor();
            break;
        case MoveStep::Stretch:
            MoveSelection(DragRect.left, DragRect.top, MessageX(uint32_t(lParam)), MessageY(uint32_t(lParam)));
            break;
        case MoveStep::Nothing:
            break;
        }
        return 0;
    case WM_LBUTTONDOWN:
        switch (DecideLeftDown(CurrentMode())) {
        case LeftDownStep::FinishSelection:
            SendMessageA(window, WM_LBUTTONUP, 0, 0);
            break;
        case LeftDownStep::StartSelection: {
            const int x = MessageX(uint32_t(lParam));
            const int y = MessageY(uint32_t(lParam));
            MoveSelection(x, y, x, y);
            SelectionStarted = 1;
            break;
        }
        case LeftDownStep::Nothing:
            break;
        }
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(window);
        return 0;
    case WM_RBUTTONDOWN:
        OnRightButtonDown();
        return 0;
    case WM_DESTROY:
        if (OverlayDC)
            ReleaseDC(window, OverlayDC);
        OverlayDC = 0;
        ReleaseFrozenScreen();
        OverlayWindow = 0;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Keys go to the foreground window only, and the overlay must have them whatever was in front:
// another program, the taskbar, or a menu, which holds the keyboard while it is open.
static void TakeKeyboard(HWND overlay)
{
    EndMenu();   // a menu of this thread (the tray menu) that the hot-key came through
    // The hot-key gives this process the right to take the foreground. Where the system refuses it
    // all the same (its foreground lock), joining the input of the thread in front for the moment
    // of the switch is the documented way; it is not needed, and not taken, where the switch works.
    // Joined to a thread that does not answer, the switch would wait on it, and the overlay with
    // it: the thread in front must answer within a short time first, or the overlay goes without
    // the keyboard (the mouse still works).
    if (!SetForegroundWindow(overlay) || GetForegroundWindow() != overlay) {
        HWND front = GetForegroundWindow();
        DWORD frontThread = front ? GetWindowThreadProcessId(front, NULL) : 0;
        DWORD ownThread = GetCurrentThreadId();
        DWORD_PTR answer = 0;
        const UINT AnswerWaitMs = 250;
        if (frontThread != 0 && frontThread != ownThread &&
            SendMessageTimeoutA(front, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, AnswerWaitMs, &answer) != 0 &&
            AttachThreadInput(ownThread, frontThread, TRUE)) {
            SetForegroundWindow(overlay);
            AttachThreadInput(ownThread, frontThread, FALSE);
        }
    }
    SetFocus(overlay);
}

void ToggleCaptureOverlay(bool mainWindowWasShown)
{
    if (OverlayWindow) {
        CancelCapture(OverlayWindow);
        return;
    }
    // The overlay covers every monitor: the virtual screen, whose top left corner is negative when a
    // monitor lies left of or above the primary (in Screen mode only the monitor it takes). Until the
    // grab tells on which monitor the capture was taken, it counts as the primary's.
    ReadMonitorLayout(&OverlayMonitors);
    const ScreenBox primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    OpeningPointer = POINT{0, 0};
    GetCursorPos(&OpeningPointer);
    OverlayBox = CaptureOverlayBox(OverlayMonitors, primary, CurrentMode(), Settings.OptAllMon != 0, OpeningPointer.x,
                                   OpeningPointer.y);
    const int primaryIndex = PrimaryMonitor(OverlayMonitors);
    const CaptureGeometry screen = primaryIndex >= 0 ? GeometryOfMonitor(OverlayMonitors.monitors[primaryIndex])
                                                     : CaptureGeometry{primary, 0, 0};
    BeginCapture(screen, mainWindowWasShown);
    // The copy is taken before the overlay covers anything, so it is what the user was looking at.
    // Without it (no memory for a screen-sized bitmap, or a screen that cannot be read) there is
    // nothing to show or grab.
    FreezeResult frozen = FreezeScreen(OverlayBox);
    if (frozen == ScreenFrozen)
        BlackenFrozenOutside(OverlayMonitors);
    OverlayWindow = frozen == ScreenFrozen ? CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "PictroveCaptureWnd",
                                                             "Pictrove Capture Window", WS_POPUP, OverlayBox.left,
                                                             OverlayBox.top, OverlayWidth(), OverlayHeight(), 0, 0,
                                                             ShellLink.instance, 0)
                           : 0;
    if (OverlayWindow == 0) {
        ReleaseFrozenScreen();
        EndWithoutGrab();
        ShowWarning("%s", frozen == ScreenFrozen ? "Not enough memory!" : FreezeFailureText(frozen));
        return;
    }
    ShowWindow(OverlayWindow, SW_SHOWNOACTIVATE);
    // Shown without activation the overlay would get no keys: Escape and the letters must reach it.
    TakeKeyboard(OverlayWindow);
    // Paint the frozen image now; in Screen mode the posted grab would otherwise run before it.
    UpdateWindow(OverlayWindow);
}
