// The Actions page: the capture's preview, size and colour mode, and a button for every action.
#include "pages/pages.h"

#include "actions/action_notice.h"
#include "actions/actions.h"
#include "actions/dispatch.h"
#include "actions/own_dialogs.h"
#include "actions/preview_fit.h"
#include "actions/shell_link.h"
#include "adjust/adjust_capture.h"
#include "adjust/adjust_dialog.h"
#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/color_mode.h"
#include "res/resource.h"
#include "settings/settings.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Where the last plain left click on the preview was, for statics whose class gives no double-clicks.
DWORD LastClickTime;
POINT LastClickPoint;
bool LastClickValid;

void AdjustFromPreview(HWND preview)
{
    HWND page = GetParent(preview);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_ADJUST, BN_CLICKED), (LPARAM)GetDlgItem(page, IDC_ADJUST));
}

// True when this button-down completes a double-click with the one before it.
bool IsSecondClick(LPARAM lParam)
{
    POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    DWORD now = (DWORD)GetMessageTime();
    bool second = LastClickValid && now - LastClickTime <= GetDoubleClickTime() &&
                  std::abs(point.x - LastClickPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                  std::abs(point.y - LastClickPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    LastClickValid = !second;
    LastClickTime = now;
    LastClickPoint = point;
    return second;
}

void PaintPreview(HWND preview)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(preview, &paint);
    RECT client;
    GetClientRect(preview, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (HasCapture()) {
        BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
        PreviewPlacement place = FitPreview(header.width, header.height, client.right, client.bottom);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, place.x, place.y, place.width, place.height, 0, 0, header.width, header.height,
                      CaptureBuffer.ConvertedPixels, (const BITMAPINFO*)CaptureBuffer.ConvertedInfo,
                      DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(preview, &paint);
}

// Replaces the static's own procedure entirely: its white fill is never drawn, while the
// default procedure draws the border and makes the area take mouse input.
LRESULT CALLBACK PreviewProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintPreview(preview);
        return 0;
    case WM_LBUTTONDBLCLK:
        AdjustFromPreview(preview);
        return 0;
    case WM_LBUTTONDOWN:
        if (!(GetClassLongA(preview, GCL_STYLE) & CS_DBLCLKS) && IsSecondClick(lParam)) {
            AdjustFromPreview(preview);
            return 0;
        }
        break;
    }
    return DefWindowProcA(preview, message, wParam, lParam);
}

void RefreshLabels(HWND page)
{
    if (HasCapture()) {
        BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
        char size[32];
        std::snprintf(size, sizeof size, "%d x %d", (int)header.width, (int)header.height);
        SetDlgItemTextA(page, IDC_DIMENSIONS, size);
        SetDlgItemTextA(page, IDC_COLORMODE, ColorModeName(CaptureBuffer.CurrentMode));
    } else {
        SetDlgItemTextA(page, IDC_DIMENSIONS, "-");
        SetDlgItemTextA(page, IDC_COLORMODE, "-");
    }
}

void HideMainWindowIf(bool hide)
{
    if (hide)
        ShellLink.showMainWindow(false);
}

// Runs the adjust dialog; OK keeps its result, anything else returns to the committed capture.
void AdjustCapture(HWND page)
{
    if (!HasCapture()) {
        NoteActionOutcome(NoticeEvent::NoCapture);
        return;
    }
    // While a print job spools, the image it draws from must not be rebuilt.
    if (PrintJobActive)
        return;
    // The dialog itself keeps the hot-key and Quit waiting while it runs (CaptureInUse).
    INT_PTR result = RunOwnDialog(IDD_ADJUST, page, AdjustDialogProc, 0);
    SaveRunningSettings();  // its size and state are kept whichever button ended it
    SettleAdjustResult(static_cast<int32_t>(result));
    InvalidateRect(GetDlgItem(page, IDC_PREVIEW), NULL, TRUE);
    RefreshLabels(page);
    ShellLink.setCommandCaption("&New");
}

void OnActionCommand(HWND page, int id)
{
    switch (id) {
    case IDC_SAVEAS:
        HideMainWindowIf(RunPageAction(SaveCaptureAs, NoticeEvent::SavedAs, Settings.OptAHide));
        break;
    case IDC_COPY:
        HideMainWindowIf(RunPageAction(CopyCapture, NoticeEvent::Copied, Settings.OptAHide));
        break;
    case IDC_EDIT:
        HideMainWindowIf(RunPageAction(EditCapture, NoticeEvent::Opened, Settings.OptAHide));
        break;
    case IDC_PRINT:
        HideMainWindowIf(RunPageAction(PrintCapture, NoticeEvent::Printed, Settings.OptAHide));
        break;
    case IDC_SAVE:
        HideMainWindowIf(RunPageSequentialSave(SaveCaptureSequential, Settings.OptAHide));
        break;
    case IDC_ADJUST:
        AdjustCapture(page);
        break;
    }
}

struct PageCommand {
    HWND page;
    int id;
};

int RunPageCommand(void* context)
{
    const PageCommand* command = static_cast<const PageCommand*>(context);
    OnActionCommand(command->page, command->id);
    return 0;
}

void OnCommand(HWND page, int id)
{
    PageCommand command = {page, id};
    RunActionsWithNotice(RunPageCommand, &command);
}

}  // namespace

INT_PTR CALLBACK ActionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page);
        SetWindowLongA(GetDlgItem(page, IDC_PREVIEW), GWL_WNDPROC, (LONG)PreviewProc);
        // A hidden page takes no focus; otherwise the main window first shows as inactive.
        return FALSE;
    case WM_SHOWWINDOW:
        RefreshLabels(page);
        if (wParam)
            ShellLink.setCommandCaption("&New");
        return FALSE;
    case WM_COMMAND:
        OnCommand(page, LOWORD(wParam));
        return TRUE;
    }
    (void)lParam;
    return FALSE;
}
