// The delayed capture on the screen: its hot-key, the countdown in the tray icon's tip, its tray
// menu item, and the capture once the count has run out.
#include "shell/delayed.h"

#include <stdio.h>

#include "actions/own_dialogs.h"
#include "capture/overlay.h"
#include "res/resource.h"
#include "settings/settings.h"
#include "shell/balloon.h"
#include "shell/delayed_capture.h"
#include "shell/hotkey_keys.h"
#include "shell/main_window.h"
#include "shell/tray.h"

// Whether the main window was showing when the countdown began: it comes back after a cancel, and
// after a capture that ends without a picture.
static bool ShownBeforeCountdown = false;

bool RegisterDelayHotKey(bool complain)
{
    HWND mainWindow = MainWindowHandle();
    UnregisterHotKey(mainWindow, DelayHotKeyId);
    const HotKeyChoice key = ChooseCaptureHotKey(1, Settings.OptDlyHtKy);
    if (key.virtualKey == 0)
        return false;   // no delay hot-key chosen
    if (RegisterHotKey(mainWindow, DelayHotKeyId, key.modifiers, key.virtualKey))
        return true;
    if (complain)
        RunOwnMessageBox(mainWindow, "The requested Hot-Key could not be set!\nPlease change it in the options dialog.",
                         MB_ICONWARNING | MB_OK);
    return false;
}

bool RegisterDelayHotKeyFromPage()
{
    return RegisterDelayHotKey(true);
}

static void ShowCountdownTip()
{
    char tip[64];
    FormatCountdownTip(tip, sizeof tip, Countdown.remaining);
    SetTrayTip(tip);
}

static void EndCountdown(HWND mainWindow)
{
    KillTimer(mainWindow, CountdownTimerId);
    SetTrayTip("Pictrove");
}

void CancelDelayedCapture(HWND mainWindow)
{
    if (!Countdown.running)
        return;
    CancelCountdown();
    EndCountdown(mainWindow);
    if (ShownBeforeCountdown)
        ShowWindow(mainWindow, SW_SHOW);
}

// The count has run out: the screen is frozen now, with whatever menus and tips are open.
static void CaptureAfterDelay(HWND mainWindow)
{
    EndCountdown(mainWindow);
    if (OverlayWindow || CaptureInUse())
        return;   // a capture or a dialog of ours came meanwhile: it goes on undisturbed
    if (HideActionNotice())
        Sleep(100);
    ToggleCaptureOverlay(ShownBeforeCountdown);
}

void ToggleDelayedCapture(HWND mainWindow)
{
    if (Countdown.running) {
        CancelDelayedCapture(mainWindow);
        return;
    }
    if (OverlayWindow || CaptureInUse())
        return;
    // Asked now, while the user is here, not when the screen is frozen.
    if (!ConfirmDiscardCapture())
        return;
    ShownBeforeCountdown = IsWindowVisible(mainWindow) != FALSE;
    if (ShownBeforeCountdown)
        ShowWindow(mainWindow, SW_HIDE);
    StartCountdown(DelaySecondsOf(Settings.OptDelay));
    if (Countdown.remaining == 0) {
        CancelCountdown();
        if (ShownBeforeCountdown)
            Sleep(100);   // the screen repaints without the main window before it is frozen
        CaptureAfterDelay(mainWindow);
        return;
    }
    ShowCountdownTip();
    SetTimer(mainWindow, CountdownTimerId, 1000, 0);
}

void OnCountdownTimer(HWND mainWindow)
{
    switch (CountdownTick()) {
    case CountdownStep::Wait:
        ShowCountdownTip();
        break;
    case CountdownStep::Capture:
        CaptureAfterDelay(mainWindow);
        break;
    case CountdownStep::Nothing:
        KillTimer(mainWindow, CountdownTimerId);
        break;
    }
}

void UpdateDelayMenuItem(HMENU menu)
{
    char text[64];
    FormatDelayMenuItem(text, sizeof text, Countdown.running, DelaySecondsOf(Settings.OptDelay));
    ModifyMenuA(menu, IDM_DELAYED, MF_BYCOMMAND | MF_STRING, IDM_DELAYED, text);
}
