// Registration of the capture hot-key from the settings, and what pressing it does.
#include "shell/hotkey.h"

#include "actions/own_dialogs.h"
#include "capture/keyboard_watch.h"
#include "capture/overlay.h"
#include "settings/settings.h"
#include "shell/balloon.h"
#include "shell/delayed.h"
#include "shell/hotkey_keys.h"
#include "shell/main_window.h"
#include "shell/page_tabs.h"
#include "shell/print_screen_claim.h"

// The Snipping Tool's setting: its value when it is a number, -1 when there is none.
static int64_t SnippingSetting()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SnippingKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return -1;
    DWORD value = 0, type = 0, size = sizeof value;
    LONG result = RegQueryValueExA(key, SnippingValueName, NULL, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return -1;
    return value;
}

static void TurnSnippingSettingOff()
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SnippingKeyPath, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL) != ERROR_SUCCESS)
        return;
    DWORD off = SnippingValueOff;
    RegSetValueExA(key, SnippingValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
    RegCloseKey(key);
}

void AskAboutPrintScreen(HWND mainWindow, int claim)
{
    // Asked once at a time: the Options page may register the key again while the question is open.
    static bool asking = false;
    if (asking || (claim != PrintScreenSnipping && claim != PrintScreenHeld))
        return;
    asking = true;
    int answer = RunOwnMessageBox(mainWindow, PrintScreenQuestion(static_cast<PrintScreenClaim>(claim)),
                                  MB_ICONWARNING | MB_YESNOCANCEL);
    asking = false;
    if (answer == IDYES) {
        TurnSnippingSettingOff();
    } else if (answer == IDNO) {
        ShowWindow(mainWindow, SW_SHOW);
        SelectPage(mainWindow, OptionsPageIndex);
    }
}

bool RegisterCaptureHotKey()
{
    HWND mainWindow = MainWindowHandle();
    UnregisterHotKey(mainWindow, CaptureHotKeyId);  // none registered yet is no error

    WatchCaptureHotKey(0, 0);
    HotKeyChoice key = ChooseCaptureHotKey(Settings.OptHotKey, Settings.OptHtKyVal);
    if (key.virtualKey == 0)
        return false;  // an emptied hot-key control means: no hot-key, and nothing to complain about

    const bool registered = RegisterHotKey(mainWindow, CaptureHotKeyId, key.modifiers, key.virtualKey) != FALSE;
    // Print Screen taken by the Snipping Tool or another program: asked once the window is up,
    // since the main window calls this before its pages exist.
    PrintScreenClaim claim =
        ClaimOnPrintScreen(key.virtualKey == PrintScreenKey && key.modifiers == 0, SnippingSetting(), registered);
    if (claim != PrintScreenOurs) {
        PostMessageA(mainWindow, PrintScreenQuestionMessage, static_cast<WPARAM>(claim), 0);
        if (registered)
            WatchCaptureHotKey(key.virtualKey, key.modifiers);
        return registered;
    }
    if (!registered) {
        RunOwnMessageBox(mainWindow, "The requested Hot-Key could not be set!\nPlease change it in the options dialog.",
                         MB_ICONWARNING | MB_OK);
        return false;
    }
    WatchCaptureHotKey(key.virtualKey, key.modifiers);
    return true;
}

void OnCaptureHotKey(HWND mainWindow)
{
    // Pressed again during a selection: the overlay closes, and the capture was never at risk.
    if (OverlayWindow) {
        ToggleCaptureOverlay(false);
        ReleaseHeldKeys();
        return;
    }
    if (CaptureInUse()) {
        ReleaseHeldKeys();
        return;
    }
    // During a countdown the capture hot-key takes the capture now.
    CancelDelayedCapture(mainWindow);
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
    else
        ReleaseHeldKeys();
}
