// The main window's dialog procedure: initialisation, showing, tabs, commands, tray, help, ending.
#include "shell/main_window.h"

#include <commctrl.h>

#include "actions/shell_link.h"
#include "actions/window_place.h"
#include "capture/keyboard_watch.h"
#include "capture/overlay.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/monitors_win32.h"
#include "core/screen_scale.h"
#include "pages/link_control.h"
#include "pages/pages.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/dialog_font.h"
#include "shell/delayed.h"
#include "shell/help.h"
#include "shell/hotkey.h"
#include "shell/page_tabs.h"
#include "shell/tray.h"

// Posted to itself when Windows asks to end: the answer TRUE must be given while the window
// still exists (a dialog's answer lives in the window), so the destruction comes just after.
enum { EndSessionMessage = WM_APP + 1, OwnFontsMessage = WM_APP + 3 };   // WM_APP + 2 is the hot-key's question

HWND MainWindowHandle()
{
    return (HWND)(UINT_PTR)InstanceWindow;
}

void SetCommandButtonCaption(const char* caption)
{
    SetDlgItemTextA(MainWindowHandle(), IDC_NEW, caption);
}

// 15 pixels on a 96-dpi monitor; as large on a scaled one as the dialog text around it.
static HFONT CreateBoldFont(HWND window, int dpi)
{
    return CreateDialogFaceFont(window, ScaleForScreen(15, dpi), FW_BOLD);
}

// The About page's own fonts, the bold title and the link, given to their controls again.
static void SetOwnFonts(BOOL redraw)
{
    HWND about = PageWindow(AboutPageIndex);
    SendDlgItemMessageA(about, IDC_PRODUCT, WM_SETFONT, (WPARAM)BoldFont, redraw);
    SendDlgItemMessageA(about, IDC_LINK, WM_SETFONT, (WPARAM)LinkFont, redraw);
}

// On a monitor of another scale: the bold font and the link's at the new scale. The About page's
// title and link get them again once the dialog manager has rescaled the pages, which sets their
// own fonts.
static void OnDpiChanged(HWND window, WPARAM wParam, LPARAM lParam)
{
    const int dpi = HIWORD(wParam);
    HFONT old = BoldFont;
    BoldFont = CreateBoldFont(window, dpi);
    ScaleLinkFont(GetDlgItem(PageWindow(AboutPageIndex), IDC_LINK), dpi);
    SetOwnFonts(FALSE);
    DeleteObject(old);
    TakeSuggestedRectangle(window, lParam);
    PostMessageA(window, OwnFontsMessage, 0, 0);
}

static void InitialiseMainWindow(HWND window)
{
    InstanceWindow = (uint32_t)(UINT_PTR)window;
    StartKeyboardWatch();   // before the hot-key, which it watches for
    RegisterCaptureHotKey();
    RegisterDelayHotKey(false);   // after the capture's, which wins when both are the same key
    SetClassLongA(window, GCL_HICON, (LONG)LoadIconA(ShellLink.instance, MAKEINTRESOURCEA(IDI_PICTROVE)));
    BoldFont = CreateBoldFont(window, WindowDpi(window));
    AddTrayIcon(window);
    SetUpPageTabs(window);
    if (Settings.OptStMin == 0)
        ShowWindow(window, SW_SHOW);
}

static void EndProgram(HWND window)
{
    DestroyWindow(window);
    PostQuitMessage(0);
}

static void OnCommand(HWND window, int id)
{
    switch (id) {
    case IDCANCEL:
    case IDC_HIDE:
        ShowWindow(window, SW_HIDE);
        break;
    case IDC_NEW:
        // "&Capture Now!" can still be chosen from the tray while a dialog of ours is open.
        if (CaptureInUse())
            break;
        // From the Edit / Save and Print tabs the command button (and "&Capture Now!") acts on the capture.
        if (CurrentPage == EditSavePageIndex)
            SendMessageA(PageWindow(ActionsPageIndex), WM_COMMAND, IDC_EDIT, 0);
        else if (CurrentPage == PrintPageIndex)
            SendMessageA(PageWindow(ActionsPageIndex), WM_COMMAND, IDC_PRINT, 0);
        else
            SendMessageA(window, WM_HOTKEY, 0, 0);
        break;
    case IDC_QUIT:
        if (CaptureInUse())
            break;  // the capture stays until what uses it has ended
        // Quitting always asks while a capture exists, even one that was saved.
        CaptureBuffer.CaptureUnsaved = 1;
        if (ConfirmDiscardCapture()) {
            ClearCapture();
            EndProgram(window);
        }
        break;
    case IDM_OPEN:
        ShowWindow(window, SW_SHOW);
        break;
    case IDM_DELAYED:
        ToggleDelayedCapture(window);
        break;
    }
}

static void OnDestroy(HWND window)
{
    UnregisterHotKey(window, CaptureHotKeyId);
    UnregisterHotKey(window, DelayHotKeyId);
    CancelDelayedCapture(window);
    StopKeyboardWatch();
    if (OverlayWindow)
        DestroyWindow(OverlayWindow);
    DeleteTrayIcon();
    DeleteObject(BoldFont);
    BoldFont = NULL;
    ReleasePageTabs();
    CloseHelp(window);
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsTaskbarCreated(message)) {
        AddTrayIcon(window);  // a restarted shell has forgotten every icon
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        InitialiseMainWindow(window);
        break;
    case WM_SHOWWINDOW:
        if (wParam) {
            PlaceOnPointerMonitor(window);
            SetForegroundWindow(window);
            SelectActionsPage(window);
        } else {
            SaveRunningSettings();  // a crash from here on loses nothing the user set
        }
        break;
    case WM_DPICHANGED:
        OnDpiChanged(window, wParam, lParam);
        break;
    case OwnFontsMessage:
        SetOwnFonts(TRUE);
        break;
    case WM_NOTIFY:
        if (((NMHDR*)lParam)->idFrom == IDC_TAB && ((NMHDR*)lParam)->code == TCN_SELCHANGE)
            OnPageTabChanged(window);
        break;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        break;
    case PrintScreenQuestionMessage:
        AskAboutPrintScreen(window, static_cast<int>(wParam));
        break;
    case WM_HOTKEY:
        if (wParam == DelayHotKeyId)
            ToggleDelayedCapture(window);
        else
            OnCaptureHotKey(window);
        break;
    case WM_TIMER:
        if (wParam == CountdownTimerId)
            OnCountdownTimer(window);
        break;
    case TrayMessage:
        OnTrayNotification(window, (UINT)lParam);
        // This number is also the dialog message DM_SETDEFID: left to the dialog manager, every
        // mouse event over the icon would make 1025 the default button and Enter would stop hiding.
        SetWindowLongA(window, DWL_MSGRESULT, 0);
        return TRUE;
    case WM_CONTEXTMENU:
        ShowTrayMenu(window, lParam);
        break;
    case WM_SYSCOMMAND:
        if (wParam == SC_CONTEXTHELP)
            NoteContextHelpMode();  // the default processing then enters help mode
        break;
    case WM_HELP:
        OnHelpRequest(window, (const HELPINFO*)lParam);
        break;
    case WM_QUERYENDSESSION:
        // Ending Windows does not ask about the capture.
        PostMessageA(window, EndSessionMessage, 0, 0);
        SetWindowLongA(window, DWL_MSGRESULT, TRUE);
        return TRUE;
    case EndSessionMessage:
        EndProgram(window);
        break;
    case WM_ENDSESSION:
        // Windows may end the process as soon as this returns, before the posted end above comes
        // round and the message loop saves: so the settings are saved here, and the program ends.
        if (wParam) {
            SaveSettings();
            EndProgram(window);
        }
        break;
    case WM_DESTROY:
        OnDestroy(window);
        break;
    }
    return FALSE;
}
