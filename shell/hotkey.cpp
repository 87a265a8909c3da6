// Registration of the capture hot-key from the settings, and what pressing it does.
#include "shell/hotkey.h"

#include "actions/own_dialogs.h"
#include "capture/overlay.h"
#include "settings/settings.h"
#include "shell/balloon.h"
#include "shell/hotkey_keys.h"
#include "shell/main_window.h"

bool RegisterCaptureHotKey()
{
    HWND mainWindow = MainWindowHandle();
    UnregisterHotKey(mainWindow, CaptureHotKeyId);  // none registered yet is no error

    HotKeyChoice key = ChooseCaptureHotKey(Settings.OptHotKey, Settings.OptHtKyVal);
    if (key.virtualKey == 0)
        return false;  // an emptied hot-key control means: no hot-key, and nothing to complain about

    if (!RegisterHotKey(mainWindow, CaptureHotKeyId, key.modifiers, key.virtualKey)) {
        RunOwnMessageBox(mainWindow, "The requested Hot-Key could not be set!\nPlease change it in the options dialog.",
                         MB_ICONWARNING | MB_OK);
        return false;
    }
    return true;
}

void OnCaptureHotKey(HWND mainWindow)
{
    // Pressed again during a selection: the overlay closes, and the capture was never at risk.
    if (OverlayWindow) {
        ToggleCaptureOverlay(false);
        return;
    }
    if (CaptureInUse())
        return;
    if (!ConfirmDiscardCapture())
        return;
    const bool shown = IsWindowVisible(mainWindow) != FALSE;
    const bool hadBalloon = HideActionNotice();
    if (shown)
        ShowWindow(mainWindow, SW_HIDE);
    // Give the screen time to repaint without the main window and the balloon before it is frozen.
    if (shown || hadBalloon)
        Sleep(100);
    // Looked at again: a window hidden just above opens the overlay in this same press.
    if (!IsWindowVisible(mainWindow))
        ToggleCaptureOverlay(shown);
}
