// The balloon from the tray icon after actions, and Explorer opened on the file it names when it is clicked.
#include "shell/balloon.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "core/report.h"
#include "settings/text_size.h"
#include "shell/main_window.h"
#include "shell/tray.h"

// Room for a file's full name: as much as any file name the actions write.
enum { BalloonFileSize = 2 * PathTextSize };

// The file the balloon on view names, in full, for a click on it; "" for a balloon without one.
static char BalloonFile[BalloonFileSize] = "";
// A balloon may be on view: it was shown and the shell has not said that it went.
static bool BalloonShown = false;
// Each balloon has its own number, in the order shown, and the shell tells of their ends in that
// order: a balloon replaced (or taken away) before its end was told still gets its end notice,
// after the next balloon is up. Such a notice counts towards the older balloon, never the one on
// view. (Wine's taskbar tells nothing: then the ends told lag behind, which only keeps a file
// longer.)
static unsigned BalloonsShown = 0;
static unsigned BalloonEndsTold = 0;

void ShowActionNotice(const char* text, const char* file)
{
    if (text[0] == '\0')
        return;
    NOTIFYICONDATAA balloon;
    std::memset(&balloon, 0, sizeof balloon);
    CopyTextCut(balloon.szInfo, sizeof balloon.szInfo, text);   // never half a character
    // Resolved now: a relative series folder means the current folder, which a file dialog may change.
    BalloonFile[0] = '\0';
    if (file[0] != '\0') {
        DWORD length = GetFullPathNameA(file, sizeof BalloonFile, BalloonFile, NULL);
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
    if (BalloonShown)
        ++BalloonsShown;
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
    char explorer[PathTextSize + 16];
    UINT length = GetWindowsDirectoryA(explorer, PathTextSize);
    if (length == 0 || length >= PathTextSize)
        return;
    std::strcat(explorer, "\\explorer.exe");
    // A Windows path holds no quotation mark, so the quoted name stays one parameter.
    char parameters[BalloonFileSize + 16];
    std::snprintf(parameters, sizeof parameters, "/select,\"%s\"", file);
    HINSTANCE started = ShellExecuteA(NULL, "open", explorer, parameters, NULL, SW_SHOWNORMAL);
    if (reinterpret_cast<UINT_PTR>(started) <= 32)
        ShowWarning("Failed to execute:\n%s", explorer);
}

bool OnBalloonNotification(unsigned mouseMessage)
{
    switch (mouseMessage) {
    case NIN_BALLOONUSERCLICK:
        // Only the balloon on view can be clicked: every older one has ended by now.
        BalloonEndsTold = BalloonsShown;
        if (BalloonShown && BalloonFile[0] != '\0')
            ShowFileInFolder(BalloonFile);
        BalloonFile[0] = '\0';
        BalloonShown = false;
        return true;
    case NIN_BALLOONTIMEOUT:
    case NIN_BALLOONHIDE:
        if (BalloonEndsTold < BalloonsShown)
            ++BalloonEndsTold;
        if (BalloonEndsTold == BalloonsShown) {   // the end of the balloon on view
            BalloonFile[0] = '\0';
            BalloonShown = false;
        }
        return true;
    }
    return false;
}
