// The capture overlay window: opening it over a frozen copy of the screen, its procedure, and its marks.
#include "capture/overlay.h"

#include "actions/actions.h"
#include "capture/frozen_screen.h"
#include "capture/grab.h"
#include "core/capture_buffer.h"
#include "core/resolution.h"
#include "settings/settings.h"
#include "shell/app.h"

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
    const int count = PlanHighlight(request, rect, ScreenWidth, ScreenHeight, frames);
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
        BitBlt(OverlayDC, 0, 0, ScreenWidth, ScreenHeight, FrozenScreenDC, 0, 0, SRCCOPY);
    if (SelectionFrameOnView)
        InvertFocusRect(SelectionFocusRect(Selection));
    if (HighlightOnView)
        InvertFrame(HighlightRect);
}

static void OnShown(HWND window)
{
    ResetCaptureState(CurrentMode(), ScreenWidth, ScreenHeight);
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

static void OnLeftButtonUp(HWND window)
{
    if (DecideLeftUp(CurrentMode()) == LeftUpStep::KeepSelecting)
        return;
    GrabSelection();
    WaitForLetterKeys();
    DestroyWindow(window);
    OverlayWindow = 0;
    RunCaptureAction(ActionLetter);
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
    if (WheelRollMessage != 0 && message == WheelRollMessage) {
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
        if (wParam == VK_ESCAPE) {
            SelectionStarted = 0;
            DestroyWindow(window);
        }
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

void ToggleCaptureOverlay()
{
    if (OverlayWindow) {
        DestroyWindow(OverlayWindow);
        OverlayWindow = 0;
        return;
    }
    ClearCapture();
    ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The copy is taken before the overlay covers anything, so it is what the user was looking at.
    FreezeScreen(ScreenWidth, ScreenHeight);
    OverlayWindow = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "PictroveCaptureWnd", "Pictrove Capture Window",
                                    WS_POPUP, 0, 0, ScreenWidth, ScreenHeight, 0, 0, AppInstance, 0);
    if (OverlayWindow == 0) {
        ReleaseFrozenScreen();
        return;
    }
    ShowWindow(OverlayWindow, SW_SHOWNOACTIVATE);
    // Shown without activation the overlay would get no keys: Escape and the letters must reach it.
    // The hot-key that started the capture gives this process the right to take the foreground.
    SetForegroundWindow(OverlayWindow);
    SetFocus(OverlayWindow);
    // Paint the frozen image now; in Screen mode the posted grab would otherwise run before it.
    UpdateWindow(OverlayWindow);
}
