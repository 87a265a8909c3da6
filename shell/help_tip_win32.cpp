// The help pop-up: a bordered tooltip-coloured window with one control's text, closed by a click, a key or leaving it.
#include "shell/help_tip.h"

#include "actions/shell_link.h"
#include "core/monitors_win32.h"
#include "core/screen_scale.h"
#include "core/wide_text.h"
#include "shell/dialog_font.h"
#include "shell/help_tip_layout.h"

static const char TipClass[] = "PictroveHelpTipWnd";
static HWND TipWindow;
static HFONT TipFont;  // made for each pop-up, deleted with it

// Sizes for a 96-dpi screen, scaled like everything that holds text.
enum { TipMaxWidth = 300, TipPadding = 5, TipGap = 4 };
// The longest text a pop-up shows, in UTF-16 units.
enum { TipTextUnits = 1024 };

static void Close(HWND tip)
{
    PostMessageA(tip, WM_CLOSE, 0, 0);
}

static void Paint(HWND tip)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(tip, &paint);
    RECT area;
    GetClientRect(tip, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_INFOBK));
    int padding = ScaleForScreen(TipPadding, WindowDpi(tip));
    InflateRect(&area, -padding, -padding);
    // GDI's ANSI calls read the system's code page, not the program's: the text is drawn wide.
    wchar_t text[TipTextUnits];
    GetWindowTextW(tip, text, TipTextUnits);
    HGDIOBJ oldFont = SelectObject(dc, TipFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, text, -1, &area, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(tip, &paint);
}

static LRESULT CALLBACK TipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(tip);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Close(tip);
        return 0;
    case WM_ACTIVATE:
        // A click anywhere else takes the activation away.
        if (LOWORD(wParam) == WA_INACTIVE)
            Close(tip);
        return 0;
    case WM_DESTROY:
        if (TipWindow == tip) {
            TipWindow = NULL;
            DeleteObject(TipFont);  // made for this pop-up
            TipFont = NULL;
        }
        return 0;
    }
    return DefWindowProcA(tip, message, wParam, lParam);
}

static bool RegisterTipClass()
{
    WNDCLASSA tipClass = {};
    if (GetClassInfoA(ShellLink.instance, TipClass, &tipClass))
        return true;
    tipClass.style = CS_SAVEBITS;
    tipClass.lpfnWndProc = TipProc;
    tipClass.hInstance = ShellLink.instance;
    tipClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    tipClass.lpszClassName = TipClass;
    return RegisterClassA(&tipClass) != 0;
}

// The text's size in the pop-up's font, wrapped at the widest a pop-up may be.
static SIZE MeasureText(const char* text, int maxWidth)
{
    wchar_t wide[TipTextUnits];
    if (!ToWideText(text, wide, TipTextUnits))
        wide[0] = L'\0';
    HDC screen = GetDC(NULL);
    HGDIOBJ oldFont = SelectObject(screen, TipFont);
    RECT box = {0, 0, maxWidth, 0};
    DrawTextW(screen, wide, -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(screen, oldFont);
    ReleaseDC(NULL, screen);
    SIZE size = {box.right - box.left, box.bottom - box.top};
    return size;
}

void ShowHelpTip(HWND owner, HWND control, POINT point, const char* text)
{
    if (TipWindow)
        DestroyWindow(TipWindow);
    if (!RegisterTipClass())
        return;
    // The pop-up goes beside the control, on its monitor, at that monitor's scale.
    RECT anchor = {point.x, point.y, point.x + 1, point.y + 1};
    if (control)
        GetWindowRect(control, &anchor);
    HMONITOR onMonitor = MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST);
    const int dpi = MonitorDpi(onMonitor);

    // 8 points, as in the dialogs.
    int fontHeight = -MulDiv(8, dpi, 72);
    TipFont = CreateDialogFaceFont(owner, fontHeight, FW_NORMAL);

    int padding = ScaleForScreen(TipPadding, dpi);
    SIZE textSize = MeasureText(text, ScaleForScreen(TipMaxWidth, dpi));
    RECT frame = {0, 0, textSize.cx + 2 * padding, textSize.cy + 2 * padding};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;

    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(onMonitor, &monitor);
    TipRect work = {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
    TipRect at = {anchor.left, anchor.top, anchor.right, anchor.bottom};
    TipPoint corner = PlaceHelpTip(at, width, height, ScaleForScreen(TipGap, dpi), work);

    // The text is also the window's title, so it can be read like any other window's text.
    TipWindow = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TipClass, text, WS_POPUP | WS_BORDER, corner.x,
                                corner.y, width, height, owner, NULL, ShellLink.instance, NULL);
    if (!TipWindow) {
        DeleteObject(TipFont);
        TipFont = NULL;
        return;
    }
    ShowWindow(TipWindow, SW_SHOW);
    SetForegroundWindow(TipWindow);
    SetFocus(TipWindow);
}
