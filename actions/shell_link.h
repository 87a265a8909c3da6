// What the actions, the capture, the adjust dialog and the pages need of the shell, handed down as one record filled at start-up.
#ifndef PICTROVE_SHELL_LINK_H
#define PICTROVE_SHELL_LINK_H

#include <windows.h>

// The shell (shell/shell_link_setup.h) fills every entry once, first thing at start-up; until
// then, and in programs without the shell (the test programs), each procedure is a stand-in that
// does nothing and answers NULL or false. Nothing below the shell reaches it another way.
struct ShellLinkRecord {
    // The module instance handle, for loading resources and creating windows.
    HINSTANCE instance;
    // Message number of "MSWHEEL_ROLLMSG", sent by mouse-wheel drivers; 0 when not registered.
    UINT wheelRollMessage;
    // The main window, shown or hidden: the owner of the file dialog, the print status and the
    // clipboard. NULL when there is none.
    HWND (*mainWindow)();
    // Shows or hides the main window.
    void (*showMainWindow)(bool show);
    // The notice after a run of actions, in the tray icon's balloon, and the file it names ("" for
    // none), which a click on it opens in its folder. An empty text shows nothing.
    void (*showNotice)(const char* text, const char* file);
    // Registers the capture hot-key again from the settings (after the Options page changed it);
    // false, after its message, when the system refuses it.
    bool (*registerHotKey)();
    // Registers the delayed capture's hot-key again from the settings, the same way.
    bool (*registerDelayHotKey)();
    // The caption's help button was pressed in a dialog: its next help request names a control.
    void (*noteContextHelp)();
    // Sets the caption of the main window's command button ("&New", "&Edit", "&Print").
    void (*setCommandCaption)(const char* caption);
};

extern ShellLinkRecord ShellLink;

#endif
