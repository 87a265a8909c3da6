// The start-up benchmark's yardstick: the least a program with a window and a tray icon does at start.
#include <windows.h>

#include <shellapi.h>

namespace {

// Opens a plain window, adds its tray icon while the window is being created, and then runs a
// message loop until the window is destroyed. TrayAppProc ties the icon to the window's lifetime:
// WM_CREATE adds it, and WM_DESTROY removes it and ends the loop.
const UINT IconId = 1;
const UINT IconMessage = WM_APP + 1;

LRESULT CALLBACK TrayAppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        NOTIFYICONDATAA icon = {};
        // The size tells the shell which layout of the structure is passed; the first version is
        // enough for an icon, a message and a short tip.
        icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
        icon.hWnd = window;
        icon.uID = IconId;
        icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        icon.uCallbackMessage = IconMessage;
        icon.hIcon = LoadIconA(0, MAKEINTRESOURCEA(32516));   // IDI_INFORMATION
        lstrcpyA(icon.szTip, "tray app");
        Shell_NotifyIconA(NIM_ADD, &icon);
        return 0;
    }
    case WM_DESTROY: {
        NOTIFYICONDATAA icon = {};
        icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
        // Window and id together identify the icon, so both must match those given when it was
        // added.
        icon.hWnd = window;
        icon.uID = IconId;
        Shell_NotifyIconA(NIM_DELETE, &icon);
        PostQuitMessage(0);
        return 0;
    }
    }
    // WM_CLOSE ends up here too: the default handling destroys the window, which brings WM_DESTROY
    // and so the orderly exit.
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TrayAppProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(0, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "PictroveBenchTrayApp";
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowA(windowClass.lpszClassName, "Tray app", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                300, 200, 0, 0, instance, 0);
    if (window == 0)
        return 1;
    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing for more than 0 stops on both.
    while (GetMessageA(&message, 0, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
