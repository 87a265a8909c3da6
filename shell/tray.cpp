// The tray icon: adding it (again after a shell restart), deleting it, its mouse callback, the tray menu.
#include "shell/tray.h"

#include <shellapi.h>
#include <string.h>

#include "actions/shell_link.h"
#include "res/resource.h"
#include "shell/app.h"
#include "shell/balloon.h"
#include "shell/delayed.h"

// Kept from the add to the delete, which must name the same window and id.
static NOTIFYICONDATAA TrayIcon;

void AddTrayIcon(HWND mainWindow)
{
    memset(&TrayIcon, 0, sizeof TrayIcon);
    // The original 88-byte form: its 64-byte tip is all we use, and every shell version takes it.
    TrayIcon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    TrayIcon.hWnd = mainWindow;
    TrayIcon.uID = TrayIconId;
    TrayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIcon.uCallbackMessage = TrayMessage;
    TrayIcon.hIcon = LoadIconA(ShellLink.instance, MAKEINTRESOURCEA(IDI_PICTROVE));
    strcpy(TrayIcon.szTip, "Pictrove");
    Shell_NotifyIconA(NIM_ADD, &TrayIcon);
}

bool IsTaskbarCreated(UINT message)
{
    static const UINT TaskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    return TaskbarCreated != 0 && message == TaskbarCreated;
}

void SetTrayTip(const char* tip)
{
    lstrcpynA(TrayIcon.szTip, tip, sizeof TrayIcon.szTip);
    const UINT flags = TrayIcon.uFlags;
    TrayIcon.uFlags = NIF_TIP;
    Shell_NotifyIconA(NIM_MODIFY, &TrayIcon);
    TrayIcon.uFlags = flags;
}

void DeleteTrayIcon()
{
    Shell_NotifyIconA(NIM_DELETE, &TrayIcon);
}

void OnTrayNotification(HWND mainWindow, UINT mouseMessage)
{
    if (OnBalloonNotification(mouseMessage))
        return;
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
        if (IsWindowVisible(mainWindow))
            SendMessageA(mainWindow, WM_COMMAND, IDCANCEL, 0);
        else
            ShowWindow(mainWindow, SW_SHOW);
        break;
    case WM_RBUTTONDOWN: {
        POINT cursor;
        GetCursorPos(&cursor);
        PostMessageA(mainWindow, WM_CONTEXTMENU, (WPARAM)mainWindow, MAKELPARAM(cursor.x, cursor.y));
        break;
    }
    }
}

void ShowTrayMenu(HWND mainWindow, LPARAM position)
{
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(mainWindow);
    int x = LOWORD(position);
    int y = HIWORD(position);
    // Shift+F10 or the menu key sends no point (both halves 0xFFFF): open the menu at the
    // main window's corner instead of off the screen.
    if (position == (LPARAM)-1) {
        RECT frame;
        GetWindowRect(mainWindow, &frame);
        x = frame.left;
        y = frame.top;
    }
    UpdateDelayMenuItem(TrayMenu);
    TrackPopupMenuEx(TrayMenu, 0, x, y, mainWindow, NULL);
}
