// The entry point: process-wide set-up, the single-instance rule, the message loop and the orderly end.
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>

#include "actions/shell_link.h"
#include "capture/overlay.h"
#include "core/color_cubes.h"
#include "core/monitors_win32.h"
#include "core/report.h"
#include "pages/printer_discovery.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "shell/shell_link_setup.h"
#include "shell/single_instance.h"

static bool RegisterOverlayClass()
{
    WNDCLASSA overlayClass = {};
    overlayClass.style = 0;
    overlayClass.lpfnWndProc = CaptureOverlayProc;
    overlayClass.hInstance = ShellLink.instance;
    overlayClass.hCursor = LoadCursorA(NULL, IDC_CROSS);
    overlayClass.hbrBackground = NULL;  // the overlay paints the frozen screen itself
    overlayClass.lpszClassName = "PictroveCaptureWnd";
    return RegisterClassA(&overlayClass) != 0;
}

static void LoadTrayMenu()
{
    HMENU menu = LoadMenuA(ShellLink.instance, MAKEINTRESOURCEA(IDM_TRAY));
    TrayMenu = GetSubMenu(menu, 0);
    SetMenuDefaultItem(TrayMenu, 1, TRUE);  // "&Open", drawn bold
}

// Told once, after the main window is up, so that a second start meanwhile finds it.
static void WarnIfSettingsReadOnly()
{
    if (SettingsReadOnly)
        ShowWarning("Settings cannot be saved!\n"
                    "This registry key cannot be opened for writing:\n"
                    "HKEY_CURRENT_USER\\%s\n\n"
                    "Pictrove runs with the settings it could read.\n"
                    "Changes made now are lost when it ends.",
                    SettingsKeyPath);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    SetUpShellLink(instance);
    BecomeDpiAware();   // where the manifest was not read: before any window is made
    // Before anything else, so that two starts at the same moment cannot both go on.
    if (!BecomeTheInstance())
        return 0;
    InitCommonControls();
    BuildColorCubes();
    WindowsVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);  // 148
    GetVersionExA(&WindowsVersion);
    ShellLink.wheelRollMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    if (!RegisterOverlayClass())
        return 0;  // nothing shown yet; end quietly
    LoadTrayMenu();
    LoadSettings();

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
    WarnIfSettingsReadOnly();
    WarnIfInstanceNameTaken();

    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        // Keyboard navigation of the main window and its pages; the rest (the overlay's keys) is dispatched.
        if (!IsDialogMessageA(mainWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    SaveSettings();
    LeaveTheInstance();     // a start waiting now finds the settings just saved
    ReleasePrinterNames();  // after a discovery still under way has finished
    return 0;
}
