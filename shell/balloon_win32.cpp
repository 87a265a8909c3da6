// The balloon from the tray icon after actions, and Explorer opened on the file it names when it is clicked.
#include "shell/balloon.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "actions/action_notice.h"
#include "actions/sequential_name.h"
#include "shell/main_window.h"
#include "shell/tray.h"
#include "shell/warning.h"

// The file the balloon on view names, in full, for a click on it; "" for a balloon without one.
static char BalloonFile[SequentialNameSize] = "";
// A balloon may be on view: it was shown and the shell has not said that it went.
static bool BalloonShown = false;

// The em dash of the "Saved" line as this system's code page writes it (0x97 in Windows-1252);
// a plain dash where the code page has none.
static void ChooseNoticeDash()
{
    const WCHAR dash = 0x2014;
    char bytes[sizeof NoticeDash];
    BOOL replaced = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &dash, 1, bytes, sizeof bytes - 1, NULL, &replaced);
    // UTF-8 has every character and takes no question whether one was replaced.
    if (length == 0 && GetACP() == CP_UTF8)
        length = WideCharToMultiByte(CP_UTF8, 0, &dash, 1, bytes, sizeof bytes - 1, NULL, NULL);
    if (length > 0 && !replaced) {
        bytes[length] = '\0';
        std::memcpy(NoticeDash, bytes, sizeof bytes);
    }
}

void ShowActionNotice()
{
    static bool dashChosen = false;
    if (!dashChosen) {
        ChooseNoticeDash();
        dashChosen = true;
    }
    NOTIFYICONDATAA balloon;
    std::memset(&balloon, 0, sizeof balloon);
    ComposeActionNotice(balloon.szInfo, sizeof balloon.szInfo);
    if (balloon.szInfo[0] == '\0')
        return;
    // Resolved now: a relative series folder means the current folder, which a file dialog may change.
    BalloonFile[0] = '\0';
    if (ActionNoticeFile()[0] != '\0') {
        DWORD length = GetFullPathNameA(ActionNoticeFile(), sizeof BalloonFile, BalloonFile, NULL);
        if (length == 0 || length >= sizeof BalloonFile)
            BalloonFile[0] = '\0';
    }
    // The form that carries a balloon; the icon itself was added with the original 88-byte one.
    balloon.cbSize = NOTIFYICONDATAA_V2_SIZE;
    balloon.hWnd = MainWindowHandle();
    balloon.uID = TrayIconId;
    balloon.uFlags = NIF_INFO;
    std::strcpy(balloon.szInfoTitle, "Pictrove");
    balloon.dwInfoFlags = NIIF_INFO;
    balloon.uTimeout = 10000;
    BalloonShown = Shell_NotifyIconA(NIM_MODIFY, &balloon) != FALSE;
}

bool HideActionNotice()
{
    if (!BalloonShown)
        return false;
    NOTIFYICONDATAA none;
    std::memset(&none, 0, sizeof none);
    none.cbSize = NOTIFYICONDATAA_V2_SIZE;
    none.hWnd = MainWindowHandle();
    none.uID = TrayIconId;
    none.uFlags = NIF_INFO;   // an empty text takes the balloon away
    Shell_NotifyIconA(NIM_MODIFY, &none);
    BalloonShown = false;
    BalloonFile[0] = '\0';
    return true;
}

// Explorer from the Windows folder, by its full name: never a program of that name found elsewhere.
static void ShowFileInFolder(const char* file)
{
    char explorer[MAX_PATH];
    UINT length = GetWindowsDirectoryA(explorer, MAX_PATH - 16);
    if (length == 0 || length >= MAX_PATH - 16)
        return;
    std::strcat(explorer, "\\explorer.exe");
    // A Windows path holds no quotation mark, so the quoted name stays one parameter.
    char parameters[SequentialNameSize + 16];
    std::snprintf(parameters, sizeof parameters, "/select,\"%s\"", file);
    HINSTANCE started = ShellExecuteA(NULL, "open", explorer, parameters, NULL, SW_SHOWNORMAL);
    if (reinterpret_cast<UINT_PTR>(started) <= 32)
        ShowWarning("Failed to execute:\n%s", explorer);
}

bool OnBalloonNotification(unsigned mouseMessage)
{
    switch (mouseMessage) {
    case NIN_BALLOONUSERCLICK:
        if (BalloonFile[0] != '\0')
            ShowFileInFolder(BalloonFile);
        BalloonFile[0] = '\0';
        BalloonShown = false;
        return true;
    case NIN_BALLOONTIMEOUT:
    case NIN_BALLOONHIDE:
        BalloonFile[0] = '\0';
        BalloonShown = false;
        return true;
    }
    return false;
}
