// Helpers of the Options page's Wine-side tests: start with stored options, drive page controls and the length dialogs.
#ifndef PICTROVE_PAGES_OPTIONS_SUPPORT_H
#define PICTROVE_PAGES_OPTIONS_SUPPORT_H

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/wine/support/wine_support.h"

namespace opttest {

// Settings values written before the start: a DWORD or a float (REG_BINARY) each.
struct Stored {
    std::vector<std::pair<std::string, DWORD>> dwords;
    std::vector<std::pair<std::string, float>> floats;
};

// Fresh hive plus `stored` (the main window shown), program started; false when it does not start.
bool StartWithStored(const Stored& stored, wt::App* app);
// The Options page of the running program.
HWND OptionsPage(const wt::App& app);
// Clicks the Options tab and waits until the page shows.
bool ShowOptionsPage(const wt::App& app);

bool Checked(HWND page, int id);
// BM_CLICK sent and answered (for controls whose action opens nothing).
void Click(HWND page, int id);
// BM_CLICK posted, for a button whose action runs a modal dialog.
void PostClick(HWND page, int id);
// Selects `entry` of combo box `id` and posts its selection-change notification to `parent`.
void Choose(HWND parent, int id, int entry);
int Selected(HWND parent, int id);

// The visible dialog of the process with this caption; null on timeout.
HWND WaitCaption(const wt::App& app, const char* caption, DWORD timeoutMs = 5000);
// A message box ("Pictrove", not the main window) of the process; null on timeout.
HWND WaitMessage(const wt::App& app, DWORD timeoutMs);
std::string MessageText(HWND box);
// The selection of an edit control, as start and end.
std::pair<int, int> EditSelection(HWND edit);

// Ends the program in order and reads its stored values.
void QuitInOrder(wt::App* app);
DWORD StoredDword(const char* name);
float StoredFloat(const char* name);

}  // namespace opttest

#endif
