// The "Adjust image properties" dialog: layout that follows the size, zoom slider and wheel, colour depth, crop, OK.
#include "adjust/adjust_dialog.h"

#include <commctrl.h>

#include "actions/shell_link.h"
#include "actions/window_place.h"
#include "adjust/adjust_capture.h"
#include "adjust/dialog_math.h"
#include "adjust/image_view.h"
#include "core/capture_buffer.h"
#include "core/color_mode.h"
#include "core/screen_scale.h"
#include "res/resource.h"
#include "settings/settings.h"

namespace {

struct AdjustDialogRecord {
    bool ready;   // controls measured: sizes before that come from the dialog's own creation
    bool placing; // the opening's own sizing, which is no resize by the user
    int32_t wheelRemainder;   // part of a notch from a finer wheel, kept for its next turn
    HWND dialog, frame, view;
    HWND ok, cancel, zoomLabel, zoomPercent, dimLabel, dimensions, slider, depthLabel, depth, crop;
    AdjustLayout layout;
};

AdjustDialogRecord Adjust;

// The modal loop shows a dialog with SW_SHOWNORMAL once its queue first runs empty, which would
// undo a maximise made while initialising; a timer maximises once that show has happened.
const UINT_PTR MaximiseTimerId = 1;

POINT TopLeftIn(HWND dialog, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(dialog, &corner);
    return corner;
}

SIZE OuterSize(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    return size;
}

void Measure()
{
    RECT client;
    GetClientRect(Adjust.dialog, &client);
    AdjustLayout& layout = Adjust.layout;
    layout.buttonOffset = client.right - TopLeftIn(Adjust.dialog, Adjust.ok).x;
    layout.sliderOffset = client.right - TopLeftIn(Adjust.dialog, Adjust.slider).x;
    layout.labelOffset = client.right - TopLeftIn(Adjust.dialog, Adjust.zoomLabel).x;
    layout.percentOffset = client.right - TopLeftIn(Adjust.dialog, Adjust.zoomPercent).x;
    SIZE frame = OuterSize(Adjust.frame);
    layout.frameMarginX = client.right - frame.cx;
    layout.frameMarginY = client.bottom - frame.cy;
    SIZE view = OuterSize(Adjust.view);
    layout.viewMarginX = client.right - view.cx;
    layout.viewMarginY = client.bottom - view.cy;
    layout.columnBottom = 0;
    const HWND column[] = {Adjust.ok,        Adjust.cancel, Adjust.dimLabel,   Adjust.dimensions, Adjust.zoomLabel,
                           Adjust.zoomPercent, Adjust.slider, Adjust.depthLabel, Adjust.depth,      Adjust.crop};
    for (HWND control : column) {
        int32_t bottom = TopLeftIn(Adjust.dialog, control).y + OuterSize(control).cy;
        if (bottom > layout.columnBottom)
            layout.columnBottom = bottom;
    }
    SIZE outer = OuterSize(Adjust.dialog);
    layout.chromeX = outer.cx - client.right;
    layout.chromeY = outer.cy - client.bottom;
}

// The view keeps this much of the picture in sight at the smallest size (at 96 dpi).
const int32_t MinimumViewPixels = 64;

SIZE MinimumSize()
{
    SIZE size;
    int32_t width = 0, height = 0;
    AdjustMinimumSize(Adjust.layout, ScaleForScreen(MinimumViewPixels, ScreenLogPixels()), &width, &height);
    size.cx = width;
    size.cy = height;
    return size;
}

void MoveToColumn(HWND control, int clientWidth, int offset)
{
    POINT corner = TopLeftIn(Adjust.dialog, control);
    SetWindowPos(control, NULL, RightColumnX(clientWidth, offset), corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    InvalidateRect(control, NULL, FALSE);
}

void ApplyZoom()
{
    int32_t pos = ClampInt(static_cast<int32_t>(SendMessageA(Adjust.slider, TBM_GETPOS, 0, 0)), 0, ZoomStepCount - 1);
    ImageView.zoom = ZoomSteps[pos];
    char text[32];
    FormatZoomPercent(text, sizeof text, ImageView.zoom);
    SetWindowTextA(Adjust.zoomPercent, text);

    int32_t width = ConvertedWidth();
    int32_t height = ConvertedHeight();
    SetViewScrollRange(Adjust.view, SB_HORZ, width, ScrollPage(ImageView.areaWidth, ImageView.zoom));
    SetViewScrollRange(Adjust.view, SB_VERT, height, ScrollPage(ImageView.areaHeight, ImageView.zoom));
    CentreOnCrop(&ImageView, width, height);
    SetViewScrollPos(Adjust.view, SB_HORZ, ImageView.scrollX);
    SetViewScrollPos(Adjust.view, SB_VERT, ImageView.scrollY);
    InvalidateRect(Adjust.view, NULL, TRUE);
}

void SendZoomCommand()
{
    SendMessageA(Adjust.dialog, WM_COMMAND, MAKEWPARAM(IDC_ZOOM, 0), 0);
}

// One zoom step toward the user's wheel turn: in for a negative delta, out for any other.
void ZoomOneStep(int32_t delta)
{
    SendMessageA(Adjust.slider, TBM_SETPOS, TRUE, WheelZoomStep(ImageView.zoom, delta));
    SendZoomCommand();
}

// One zoom step per whole notch of a WM_MOUSEWHEEL delta.
void ZoomByWheel(int32_t delta)
{
    int32_t notches = WheelNotches(&Adjust.wheelRemainder, delta);
    for (; notches != 0; notches += notches < 0 ? 1 : -1)
        ZoomOneStep(notches < 0 ? -1 : 1);
}

// The wheel zooms the picture whichever control has the keyboard, so the slider and the colour
// list hand it to the dialog instead of moving themselves (an open list still scrolls).
LRESULT CALLBACK WheelToDialogProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC own = reinterpret_cast<WNDPROC>(GetPropA(control, "PictroveOwnProc"));
    if (message == WM_MOUSEWHEEL && !SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0))
        return SendMessageA(GetParent(control), message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropA(control, "PictroveOwnProc");
    }
    return CallWindowProcA(own, control, message, wParam, lParam);
}

void SendWheelToDialog(HWND control)
{
    SetPropA(control, "PictroveOwnProc",
             reinterpret_cast<HANDLE>(SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WheelToDialogProc))));
}

void CropWholeImage()
{
    ImageView.crop[IndexLeft] = 0;
    ImageView.crop[IndexTop] = 0;
    ImageView.crop[IndexRight] = ConvertedWidth();
    ImageView.crop[IndexBottom] = ConvertedHeight();
}

// The largest step at which the whole picture fits the view's client area, applied.
void ZoomToFit()
{
    RECT viewClient;
    GetClientRect(Adjust.view, &viewClient);
    int32_t step = FitZoomStep(ConvertedWidth(), ConvertedHeight(), viewClient.right, viewClient.bottom);
    SendMessageA(Adjust.slider, TBM_SETPOS, TRUE, step);
    SendZoomCommand();
}

void Layout(WPARAM sizeType, int cx, int cy)
{
    const AdjustLayout& layout = Adjust.layout;
    MoveToColumn(Adjust.ok, cx, layout.buttonOffset);
    MoveToColumn(Adjust.cancel, cx, layout.buttonOffset);
    MoveToColumn(Adjust.dimLabel, cx, layout.labelOffset);
    MoveToColumn(Adjust.dimensions, cx, layout.labelOffset);
    MoveToColumn(Adjust.zoomLabel, cx, layout.labelOffset);
    MoveToColumn(Adjust.zoomPercent, cx, layout.percentOffset);
    MoveToColumn(Adjust.slider, cx, layout.sliderOffset);
    MoveToColumn(Adjust.depthLabel, cx, layout.labelOffset);
    MoveToColumn(Adjust.depth, cx, layout.buttonOffset);
    MoveToColumn(Adjust.crop, cx, layout.buttonOffset);
    // A group box repaints only what it gained: the lines of its old frame would stay in the gap
    // around the view, so the dialog paints the old frame's place afresh.
    RECT oldFrame;
    GetWindowRect(Adjust.frame, &oldFrame);
    MapWindowPoints(NULL, Adjust.dialog, reinterpret_cast<POINT*>(&oldFrame), 2);
    SetWindowPos(Adjust.frame, NULL, 0, 0, MarginSize(cx, layout.frameMarginX), MarginSize(cy, layout.frameMarginY),
                 SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(Adjust.dialog, &oldFrame, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    SetWindowPos(Adjust.view, NULL, 0, 0, MarginSize(cx, layout.viewMarginX), MarginSize(cy, layout.viewMarginY),
                 SWP_NOMOVE | SWP_NOZORDER);
    SendZoomCommand();
    if (!Adjust.placing && sizeType != SIZE_MAXIMIZED && sizeType != SIZE_MINIMIZED) {
        SIZE outer = OuterSize(Adjust.dialog);
        Settings.AdjWndWdt = outer.cx;
        Settings.AdjWndHgt = outer.cy;
    }
}

void Initialise(HWND dialog)
{
    Adjust = AdjustDialogRecord();
    Adjust.dialog = dialog;
    Adjust.frame = GetDlgItem(dialog, IDC_BORDERS);
    ImageView = ImageViewRecord();
    ImageView.zoom = 1;   // a defined factor before the slider sets one
    Adjust.view = CreateImageView(GetDlgItem(dialog, IDC_VIEW));
    Adjust.ok = GetDlgItem(dialog, IDOK);
    Adjust.cancel = GetDlgItem(dialog, IDCANCEL);
    Adjust.zoomLabel = GetDlgItem(dialog, IDC_ZOOMLABEL);
    Adjust.zoomPercent = GetDlgItem(dialog, IDC_ZOOMPERCENT);
    Adjust.dimLabel = GetDlgItem(dialog, IDC_DIMLABEL);
    Adjust.dimensions = GetDlgItem(dialog, IDC_DIMENSIONS);
    Adjust.slider = GetDlgItem(dialog, IDC_ZOOM);
    Adjust.depthLabel = GetDlgItem(dialog, IDC_DEPTHLABEL);
    Adjust.depth = GetDlgItem(dialog, IDC_DEPTH);
    Adjust.crop = GetDlgItem(dialog, IDC_CROP);
    Measure();
    Adjust.ready = true;
    SendWheelToDialog(Adjust.slider);
    SendWheelToDialog(Adjust.depth);

    ImageView.scrollX = 0;
    ImageView.scrollY = 0;
    CropWholeImage();

    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode)
        SendMessageA(Adjust.depth, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ColorModeName(mode)));
    SendMessageA(Adjust.depth, CB_SETCURSEL, CaptureBuffer.CurrentMode - 1, 0);

    // The dialog opens on the pointer's monitor. The default size grows with that monitor's scale;
    // whatever the size, the dialog opens inside its work area, and the stored size itself changes
    // only when the user resizes.
    MonitorLayout monitors;
    const int at = PointerMonitor(&monitors);
    RECT work = {0, 0, 0, 0};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    WorkArea area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    WorkArea free = {work.left, work.top, work.right, work.bottom};
    int logPixels = ScreenLogPixels();
    if (at >= 0) {
        const MonitorInfo& monitor = monitors.monitors[at];
        area = {monitor.area.left, monitor.area.top, monitor.area.right, monitor.area.bottom};
        free = {monitor.work.left, monitor.work.top, monitor.work.right, monitor.work.bottom};
        logPixels = monitor.dpi;
    }
    int32_t width = Settings.AdjWndWdt, height = Settings.AdjWndHgt;
    OpeningSize(&width, &height, DefaultSettings.AdjWndWdt, DefaultSettings.AdjWndHgt, logPixels);
    int32_t fallbackWidth = ScaleForScreen(DefaultSettings.AdjWndWdt, logPixels);
    int32_t fallbackHeight = ScaleForScreen(DefaultSettings.AdjWndHgt, logPixels);
    SIZE minimum = MinimumSize();
    DialogPlacement place = OpeningPlacement(width, height, fallbackWidth, fallbackHeight, minimum.cx, minimum.cy, area,
                                             free);
    Adjust.placing = true;
    SetWindowPos(dialog, NULL, place.x, place.y, place.width, place.height, SWP_NOZORDER);
    Adjust.placing = false;
    if (Settings.AdjWndMax == 1)
        SetTimer(dialog, MaximiseTimerId, 0, NULL);

    SendMessageA(Adjust.slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, ZoomStepCount - 1));
    ZoomToFit();
}

void MaximiseOnce()
{
    // A busy start can bring the timer before the modal loop's own first show, which would then
    // restore the window again: the timer stays until the dialog is on the screen.
    if (!IsWindowVisible(Adjust.dialog))
        return;
    KillTimer(Adjust.dialog, MaximiseTimerId);
    ShowWindow(Adjust.dialog, SW_SHOWMAXIMIZED);
    // The picture opens at the step that fits the view as it is now shown.
    ZoomToFit();
}

void ChangeDepth()
{
    SetDialogCursor(Adjust.dialog, IDC_WAIT);
    LRESULT entry = SendMessageA(Adjust.depth, CB_GETCURSEL, 0, 0);
    if (entry != CB_ERR) {
        int32_t width = ConvertedWidth(), height = ConvertedHeight();
        ChangeCaptureMode(static_cast<int32_t>(entry) + 1);
        // The picture keeps its size, so the crop stays; only a picture that went missing or came
        // back changes size, and then the crop starts again from the whole of it.
        if (ConvertedWidth() != width || ConvertedHeight() != height) {
            CropWholeImage();
            SendZoomCommand();
        }
    }
    InvalidateRect(Adjust.view, NULL, FALSE);
    SetDialogCursor(Adjust.dialog, IDC_ARROW);
}

void Crop()
{
    SetDialogCursor(Adjust.dialog, IDC_WAIT);
    CropCapture(ImageView.crop);
    CropWholeImage();
    SendZoomCommand();
    SetDialogCursor(Adjust.dialog, IDC_ARROW);
}

void EraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(Adjust.dialog, &client);
    RECT view;
    GetWindowRect(Adjust.view, &view);
    MapWindowPoints(NULL, Adjust.dialog, reinterpret_cast<POINT*>(&view), 2);
    FillButtonFaceAround(dc, client, view);
}

void OnCommand(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        if (HasCapture() && !CropIsWholeImage(ImageView.crop, ConvertedWidth(), ConvertedHeight()))
            SendMessageA(Adjust.dialog, WM_COMMAND, MAKEWPARAM(IDC_CROP, 0), 0);
        EndDialog(Adjust.dialog, 1);
        break;
    case IDCANCEL:
        EndDialog(Adjust.dialog, 2);
        break;
    case IDC_ZOOM:
        ApplyZoom();
        break;
    case IDC_DEPTH:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            ChangeDepth();
        break;
    case IDC_CROP:
        Crop();
        break;
    }
}

}  // namespace

void SetDialogCursor(HWND dialog, LPCSTR cursor)
{
    HCURSOR shape = LoadCursorA(NULL, cursor);
    SetClassLongA(dialog, GCL_HCURSOR, reinterpret_cast<LONG>(shape));
    SetCursor(shape);
}

INT_PTR CALLBACK AdjustDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ShellLink.wheelRollMessage != 0 && message == ShellLink.wheelRollMessage) {
        // A wheel driver's own message: one step for each, whatever its delta.
        if (Adjust.ready)
            ZoomOneStep(static_cast<int32_t>(wParam));
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        Initialise(dialog);
        return TRUE;
    case WM_DPICHANGED:
        // Left to the dialog manager where it rescales the dialog itself.
        return TakeSuggestedRectangle(dialog, lParam) ? TRUE : FALSE;
    case WM_MOUSEWHEEL:
        if (Adjust.ready)
            ZoomByWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return TRUE;
    case WM_SIZE:
        if (Adjust.ready && Adjust.dialog == dialog)
            Layout(wParam, LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        // Never smaller than its controls need, whether the user drags or a stored size is tiny.
        if (Adjust.ready && Adjust.dialog == dialog) {
            SIZE minimum = MinimumSize();
            MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = minimum.cx;
            limits->ptMinTrackSize.y = minimum.cy;
        }
        return TRUE;
    case WM_TIMER:
        if (wParam == MaximiseTimerId && Adjust.ready)
            MaximiseOnce();
        return TRUE;
    case WM_DESTROY:
        if (Adjust.dialog == dialog) {
            Settings.AdjWndMax = IsZoomed(dialog) ? 1 : 0;
            Adjust.ready = false;
        }
        return TRUE;
    case WM_ERASEBKGND:
        if (!Adjust.ready)
            return FALSE;
        EraseBackground(reinterpret_cast<HDC>(wParam));
        SetWindowLongA(dialog, DWL_MSGRESULT, 1);
        return TRUE;
    case WM_HSCROLL:
        if (lParam != 0)
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), HIWORD(wParam)),
                         lParam);
        return TRUE;
    case WM_COMMAND:
        if (Adjust.ready)
            OnCommand(wParam);
        return TRUE;
    case WM_SYSCOMMAND:
        // The caption's help button: the click that follows asks for a control's help, which
        // reaches the main window through the owner.
        if ((wParam & 0xFFF0) == SC_CONTEXTHELP)
            ShellLink.noteContextHelp();
        return FALSE;
    }
    return FALSE;
}
