// Helpers of the Edit / Save and About pages' Wine-side tests: start on a page, find its controls, read what was kept.
#ifndef PICTROVE_PAGES_EDITABOUT_SUPPORT_H
#define PICTROVE_PAGES_EDITABOUT_SUPPORT_H

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/support/wine_support.h"

namespace eatest {

// Control ids (as in the resource script) and tab indexes.
enum {
    EditorFieldId = 1029, BrowseEditorId = 1030, SeriesFieldId = 1031, BrowseSeriesId = 1032, FileTypeId = 1048,
    ProductId = 1060, LinkId = 1061, CommandButtonId = 1002,
    OptionsTab = 1, EditSaveTab = 2, AboutTab = 4,
};

// A fresh hive holding these two texts (EdtPrgPath, EdtTmpPath) and, unless it is -1, the file
// type (EdtFmt), the main window shown at start; Pictrove started and the tab `tab` clicked.
// Returns that page, null on failure.
HWND StartOnPage(wt::App* app, int tab, const std::string& editor = "", const std::string& series = "",
                 int fileType = -1);

// Clicks tab `tab` of the main window until it is selected (three tries).
bool ClickTab(HWND main, int tab);

// Ends Pictrove in order (the settings are written then) and returns a text setting.
std::string QuitAndReadText(wt::App* app, const char* name);

// Empties a focused edit field with the keyboard: Home, Shift+End, Delete.
void ClearFocusedField();

// A visible dialog of the process other than the main window (class #32770); null on timeout.
HWND WaitDialogOf(const wt::App& app, DWORD timeoutMs);
// Waits until no dialog of the process but the main window is visible.
bool WaitDialogsGone(const wt::App& app, DWORD timeoutMs);

// The folder of the test program, ending in '\'.
std::string TestFolder();
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);

}  // namespace eatest

#endif
