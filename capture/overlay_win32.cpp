// The capture overlay window: opening it over a frozen copy of the screen, its procedure, and its marks.
#include "capture/overlay.h"

#include "actions/actions.h"
#include "actions/shell_link.h"
#include "capture/frozen_screen.h"
#include "capture/grab.h"
#include "capture/virtual_screen.h"
#include "capture/keyboard_select.h"
#include "capture/keyboard_watch.h"
#include "capture/overlay_paint.h"
#include "capture/pointer.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/monitors_win32.h"
#include "core/report.h"
#include "settings/settings.h"

HWND OverlayWindow = 0;
HDC OverlayDC = 0;

// The places of the pointer's latest arrow-key steps, whose mouse-move reports may still come.
struct StepPlace {
    POINT at;
    DWORD time;
    bool used;
};
enum { StepMemory = 32 };
static StepPlace Steps[StepMemory];
static int NextStep = 0;

// The overlay's client coordinates are the desktop's less the overlay's top left corner.
static POINT ScreenOrigin()
{
    return {OverlayBox.left, OverlayBox.top};
}

static CaptureRect OverlayBounds()
{
    return {0, 0, OverlayWidth(), OverlayHeight()};
}

static CaptureMode CurrentMode()
{
    return CaptureModeOf(Settings.OptCapMode);
}

void DrawSelectionFrame()
{
    CaptureRect focus;
    PlanSelectionFrame(&focus);   // recomputes Selection from DragRect
    RefreshOverlayPicture(OverlayDC);
}

void MoveSelection(int left, int top, int right, int bottom)
{
    DragRect = {left, top, right, bottom};
    DrawSelectionFrame();
}

void HighlightWindowRect(HighlightRequest request, CaptureRect rect)
{
    CaptureRect frames[2];
    PlanHighlight(request, rect, OverlayWidth(), OverlayHeight(), frames);
    RefreshOverlayPicture(OverlayDC);
}

// The back buffer holds the whole picture, marks included: a repaint copies it, nothing is erased.
static void PaintOverlay(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintOverlayPicture(dc, paint.rcPaint);
    EndPaint(window, &paint);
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
    for (StepPlace& step : Steps)
        step.used = false;
    HighlightWindowRect(HighlightRequest::Reset);
    // The focus comes once the window is on view (TakeKeyboard): not yet here, where it is still hidden.
    if (OverlayDC == 0)
        OverlayDC = GetWindowDC(window);
    if (CurrentMode() == CaptureMode::Screen) {
        PostMessageA(window, WM_LBUTTONUP, 0, 0);
        return;
    }
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    OverlayPointer = {cursor.x - ScreenOrigin().x, cursor.y - ScreenOrigin().y};
    CreateOverlayPicture(OverlayWidth(), OverlayHeight());
}

// The letter keys still held would reach the action (a dialog, the editor) as typing: wait them out.
static void WaitForLetterKeys()
{
    // Return and R end a capture from the keyboard: held on, they would reach the action too.
    static const int keys[] = {'P', 'C', 'E', 'S', 'A', 'R', VK_RETURN};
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

static void FinishCapture(HWND window)
{
    const bool rectangle = CurrentMode() == CaptureMode::Rectangle || SelectionFixed;
    const CaptureRect taken = Selection;
    int grabbed = GrabSelection();
    if (grabbed == 0 && rectangle) {
        // Kept in the desktop's coordinates, so that it means the same place on the next screen.
        RegionOfSelection(taken, &Settings.OptLstRgnX, &Settings.OptLstRgnY, &Settings.OptLstRgnW,
                          &Settings.OptLstRgnH);
        Settings.OptLstRgnX += ScreenOrigin().x;
        Settings.OptLstRgnY += ScreenOrigin().y;
    }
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

static void OnLeftButtonUp(HWND window)
{
    if (DecideLeftUp(CurrentMode()) == LeftUpStep::KeepSelecting)
        return;
    FinishCapture(window);
}

// The pointer reached (x, y), by the mouse or by an arrow key: the selection or highlight follows.
static void OnPointerMoved(int x, int y)
{
    OverlayPointer.x = x;
    OverlayPointer.y = y;
    switch (DecideMouseMove(CurrentMode())) {
    case MoveStep::Highlight:
        HighlightWindowUnderCursor();
        break;
    case MoveStep::Stretch:
        MoveSelection(DragRect.left, DragRect.top, x, y);
        break;
    case MoveStep::Nothing:
        break;
    }
    RefreshOverlayPicture(OverlayDC);
}

// Takes the stored last rectangle at once, clipped to this screen; without one nothing happens.
static void TakeLastRegion(HWND window)
{
    CaptureRect selection;
    const POINT origin = ScreenOrigin();
    if (!LastRegionSelection(Settings.OptLstRgnX - origin.x, Settings.OptLstRgnY - origin.y, Settings.OptLstRgnW,
                             Settings.OptLstRgnH, OverlayBounds(), &selection))
        return;
    Selection = selection;
    DragRect = selection;
    SelectionFixed = true;
    SelectionStarted = 0;
    RefreshOverlayPicture(OverlayDC);
    FinishCapture(window);
}

// The pointer moved by an arrow key: the system reports each step as a mouse move later, and under
// Wine the report of an earlier step can come after later steps were taken. A move to the place of
// a recent step (or where it started) is such a late report; the user's own mouse seldom lands just
// there in that time.
static bool IsLateStepReport(int x, int y)
{
    if (x == OverlayPointer.x && y == OverlayPointer.y)
        return false;
    const DWORD now = GetTickCount();
    for (const StepPlace& step : Steps)
        if (step.used && step.at.x == x && step.at.y == y && now - step.time < 1000)
            return true;
    return false;
}

static void NoteStep(int x, int y)
{
    Steps[NextStep] = {{x, y}, GetTickCount(), true};
    NextStep = (NextStep + 1) % StepMemory;
}

// A key acts where the pointer is now. Between steps the overlay's own place is the truth (the
// system's reports of the steps come late); otherwise the system's, which a late report of an
// earlier mouse move may not have reached the overlay with.
static void CatchUpWithPointer()
{
    const DWORD now = GetTickCount();
    for (const StepPlace& step : Steps)
        if (step.used && now - step.time < 1000)
            return;
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return;
    const int x = cursor.x - ScreenOrigin().x, y = cursor.y - ScreenOrigin().y;
    if (x != OverlayPointer.x || y != OverlayPointer.y)
        OnPointerMoved(x, y);
}

static void OnKeyDown(HWND window, WPARAM key)
{
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    switch (OverlayKeyOf(uint32_t(key), control, alt)) {
    case OverlayKey::Cancel:
        CancelCapture(window);
        break;
    case OverlayKey::Click: {
        // As a click of the left button where the pointer is.
        CatchUpWithPointer();
        const LPARAM at = MAKELPARAM(OverlayPointer.x, OverlayPointer.y);
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        if (IsWindow(window) && OverlayWindow == window)
            SendMessageA(window, WM_LBUTTONUP, 0, at);
        break;
    }
    case OverlayKey::Step: {
        CatchUpWithPointer();
        int32_t x = OverlayPointer.x, y = OverlayPointer.y;
        StepPointer(uint32_t(key), (GetKeyState(VK_SHIFT) & 0x8000) != 0, OverlayBounds(), &x, &y);
        // Both ends: the report of the place the steps started from can come late too.
        NoteStep(OverlayPointer.x, OverlayPointer.y);
        NoteStep(x, y);
        SetCursorPos(x + ScreenOrigin().x, y + ScreenOrigin().y);
        OnPointerMoved(x, y);
        break;
    }
    case OverlayKey::ToggleMagnifier:
        Settings.OptMagnify = Settings.OptMagnify ? 0 : 1;
        RefreshOverlayPicture(OverlayDC);
        break;
    case OverlayKey::LastRegion:
        TakeLastRegion(window);
        break;
    case OverlayKey::None:
        break;
    }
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
        OnKeyDown(window, wParam);
        return 0;
    case WM_CLOSE:
        CancelCapture(window);   // Alt+F4
        return 0;
    case WM_CHAR:
        if (!IsCommandCharacter(unsigned(wParam)))
            ActionLetter = ActionLetterFor(unsigned(wParam));
        return 0;
    case WM_MOUSEMOVE:
        if (!IsLateStepReport(MessageX(uint32_t(lParam)), MessageY(uint32_t(lParam))))
            OnPointerMoved(MessageX(uint32_t(lParam)), MessageY(uint32_t(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        switch (DecideLeftDown(CurrentMode())) {
        case LeftDownStep::FinishSelection:
            // The second corner is where the click is, even when the last move reported (late,
            // under load) was elsewhere.
            OnPointerMoved(MessageX(uint32_t(lParam)), MessageY(uint32_t(lParam)));
            SendMessageA(window, WM_LBUTTONUP, 0, lParam);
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
        // A dragged rectangle ends where the button came up. The last move seen can be an earlier
        // place: under load the report of a move can come after later ones.
        if (DecideMouseMove(CurrentMode()) == MoveStep::Stretch)
            OnPointerMoved(MessageX(uint32_t(lParam)), MessageY(uint32_t(lParam)));
        OnLeftButtonUp(window);
        return 0;
    case WM_RBUTTONDOWN:
        OnRightButtonDown();
        return 0;
    case WM_DESTROY:
        if (OverlayDC)
            ReleaseDC(window, OverlayDC);
        OverlayDC = 0;
        ReleaseOverlayPicture();
        ReleaseFrozenScreen();
        OverlayWindow = 0;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Keys go to the foreground window only, and the overlay must have them whatever was in front:
// another program, the taskbar, or a menu, which holds the keyboard while it is open. Called once
// the overlay is on view: under Wine the focus given to a window still hidden never reaches the X
// server (the window is not mapped yet), and a later SetFocus to the same window changes nothing,
// so the keyboard's keys would go on to the window that had them before.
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
    if (frozen == ScreenFrozen && Settings.OptPointer == 1)
        DrawPointerIntoFrozenScreen();   // the pointer as it was when the capture began
    OverlayWindow = frozen == ScreenFrozen ? CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "PictroveCaptureWnd",
                                                             "Pictrove Capture Window", WS_POPUP, OverlayBox.left,
                                                             OverlayBox.top, OverlayWidth(), OverlayHeight(), 0, 0,
                                                             ShellLink.instance, 0)
                           : 0;
    if (OverlayWindow == 0) {
        ReleaseHeldKeys();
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
    // What was typed since the hot-key, in front of whatever the user types from now on.
    if (OverlayWindow)
        GiveHeldKeysTo(OverlayWindow);
}
