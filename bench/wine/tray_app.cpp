// The start-up benchmark's yardstick: a program that imports the DLLs Pictrove.exe imports at start
// (common controls, shell, GDI, USER, the registry) and opens a dialog with a tray icon, the least
// such a program does.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

namespace {

const UINT IconId = 1;
const UINT IconMessage = WM_APP + 1;
const int DialogId = 101;

void TrayIcon(HWND dialog, DWORD action)
{
    NOTIFYICONDATAA icon = {};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = dialog;
    icon.uID = IconId;
    if (action == NIM_ADD) {
        icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        icon.uCallbackMessage = IconMessage;
        icon.hIcon = LoadIconA(0, MAKEINTRESOURCEA(32516));   // IDI_INFORMATION
        lstrcpyA(icon.szTip, "tray app");
    }
    Shell_NotifyIconA(action, &icon);
}

INT_PTR CALLBACK TrayAppProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        TrayIcon(dialog, NIM_ADD);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
            DestroyWindow(dialog);
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        TrayIcon(dialog, NIM_DELETE);
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_HOTKEY_CLASS};
    InitCommonControlsEx(&controls);
    // A registry read, as a program with settings makes at start.
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key) == ERROR_SUCCESS)
        RegCloseKey(key);
    // A bold font for a title, as a program with pages makes one.
    HFONT bold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(DialogId), 0, TrayAppProc, 0);
    if (dialog == 0) {
        DeleteObject(bold);
        return 1;
    }
    ShowWindow(dialog, SW_SHOW);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0) {
        if (!IsDialogMessageA(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    DeleteObject(bold);
    return 0;
}
