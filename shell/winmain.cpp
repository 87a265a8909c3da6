// The entry point: process-wide set-up, the single-instance rule, the message loop and the orderly end.
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>

#include "capture/overlay.h"
#include "core/color_cubes.h"
#include "pages/printer_discovery.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/main_window.h"

static bool RegisterOverlayClass()
{
    WNDCLASSA overlayClass = {};
    overlayClass.style = 0;
    overlayClass.lpfnWndProc = CaptureOverlayProc;
    overlayClass.hInstance = AppInstance;
    overlayClass.hCursor = LoadCursorA(NULL, IDC_CROSS);
    overlayClass.hbrBackground = NULL;  // the overlay paints the frozen screen itself
    overlayClass.lpszClassName = "PictroveCaptureWnd";
    return RegisterClassA(&overlayClass) != 0;
}

static void LoadTrayMenu()
{
    HMENU menu = LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_TRAY));
    TrayMenu = GetSubMenu(menu, 0);
    SetMenuDefaultItem(TrayMenu, 1, TRUE);  // "&Open", drawn bold
}

// A stored handle counts only while it names a window carrying our tag: after a run that did
// not end in order, the handle may be dead or belong to some other program's window by now.
static bool RunningInstanceFound()
{
    HWND stored = (HWND)(UINT_PTR)InstanceWindow;
    return stored != NULL && IsWindow(stored) && GetWindowLongA(stored, GWL_USERDATA) == InstanceTag;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    AppInstance = instance;
    InitCommonControls();
    BuildColorCubes();
    WindowsVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);  // 148
    GetVersionExA(&WindowsVersion);
    WheelRollMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    if (!RegisterOverlayClass())
        return 0;  // nothing shown yet; end quietly
    LoadTrayMenu();
    LoadSettings();

    if (RunningInstanceFound()) {
        // Its own show handling brings it to the front on the Actions page. A window that is
        // already showing gets no show notification, so it is hidden first: otherwise it would
        // stay behind other windows on whatever page it was left.
        HWND running = (HWND)(UINT_PTR)InstanceWindow;
        if (IsWindowVisible(running))
            ShowWindow(running, SW_HIDE);
        ShowWindow(running, SW_SHOWNORMAL);
        return 0;
    }

    HWND mainWindow = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), NULL, MainWindowProc, 0);
    if (mainWindow == NULL) {
        // No window: nothing could ever tell this process to end, so do not run the loop. The
        // registry is left alone: nothing was changed, and a 0 written as the instance value
        // could hide an instance that is starting at the same moment.
        return 0;
    }
    SetWindowLongA(mainWindow, GWL_USERDATA, InstanceTag);
    WriteInstanceValue((uint32_t)(UINT_PTR)mainWindow);
    snprintf(HelpPath, sizeof HelpPath, "%s\\%s", Settings.AppPath, "Manual.hlp");

    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        // Keyboard navigation of the main window and its pages; the rest (the overlay's keys) is dispatched.
        if (!IsDialogMessageA(mainWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    SaveSettings();
    ReleasePrinterNames();  // after a discovery still under way has finished
    return 0;
}
