// Helpers of the Options page's Wine-side tests: stored options, page controls, dialogs and message boxes.
#include "tests/wine/pages_options_support.h"

#include <gtest/gtest.h>

#include "tests/wine/shell_support.h"

namespace opttest {

bool StartWithStored(const Stored& stored, wt::App* app)
{
    wt::DeleteSettings();
    const char* key = wt::SettingsKey;
    // Written before the caller's values, so an "OptStMin" in `stored` replaces this 0 and the
    // program then starts with its window hidden.
    wt::WriteDword(HKEY_CURRENT_USER, key, "OptStMin", 0);
    for (const auto& value : stored.dwords)
        wt::WriteDword(HKEY_CURRENT_USER, key, value.first.c_str(), value.second);
    // Floats go in as their raw four bytes, a binary value rather than a DWORD.
    for (const auto& value : stored.floats)
        wt::WriteBinary(HKEY_CURRENT_USER, key, value.first.c_str(), &value.second, sizeof value.second);
    return shelltest::StartReady(app);
}

HWND OptionsPage(const wt::App& app)
{
    return shelltest::PageHolding(app.main, 1015);
}

bool ShowOptionsPage(const wt::App& app)
{
    // A window started minimized stays hidden, so this gives up after five seconds; the caller has
    // to open the window first.
    if (!wt::WaitFor([&] { return IsWindowVisible(app.main) != FALSE; }, 5000))
        return false;
    // Looked up before the click, so the page window must already exist while another tab is in
    // front.
    HWND page = OptionsPage(app);
    return shelltest::ClickTab(app.main, 1) &&
           wt::WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 3000);
}

bool Checked(HWND page, int id)
{
    // A wrong id also reads as unchecked, because a message sent to a null window returns 0.
    return SendMessageA(GetDlgItem(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Click(HWND page, int id)
{
    SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

void PostClick(HWND page, int id)
{
    PostMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

void Choose(HWND parent, int id, int entry)
{
    HWND list = GetDlgItem(parent, id);
    SendMessageA(list, CB_SETCURSEL, entry, 0);
    // CB_SETCURSEL sends no notification itself, so it is made here. Being posted, it may still be
    // unhandled on return: wait before checking its effects.
    PostMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
}

int Selected(HWND parent, int id)
{
    // CB_ERR, -1, means that no entry is selected.
    return (int)SendMessageA(GetDlgItem(parent, id), CB_GETCURSEL, 0, 0);
}

HWND WaitCaption(const wt::App& app, const char* caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    wt::WaitFor([&] {
        found = wt::FindTopWindow(app.pid, "#32770", caption);
        return found && IsWindowVisible(found);
    }, timeoutMs);
    // On timeout `found` can still hold a dialog that never became visible, hence the second
    // check.
    return found && IsWindowVisible(found) ? found : nullptr;
}

HWND WaitMessage(const wt::App& app, DWORD timeoutMs)
{
    HWND found = nullptr;
    wt::WaitFor([&] {
        for (HWND window : wt::TopWindowsOf(app.pid)) {
            // 0xFFFF is the id of a message box's text control, which tells the box from other
            // dialogs with the same caption.
            if (window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770" &&
                wt::TextOf(window) == "Pictrove" && GetDlgItem(window, 0xFFFF)) {
                found = window;
                return true;
            }
        }
        return false;
    }, timeoutMs);
    return found;
}

std::string MessageText(HWND box)
{
    return wt::TextOf(GetDlgItem(box, 0xFFFF));
}

std::pair<int, int> EditSelection(HWND edit)
{
    LRESULT selection = SendMessageA(edit, EM_GETSEL, 0, 0);
    // The end is exclusive: a fully selected "abc" gives 0 and 3.
    return {LOWORD(selection), HIWORD(selection)};
}

void QuitInOrder(wt::App* app)
{
    shelltest::QuitAndExpectZero(app);
}

DWORD StoredDword(const char* name)
{
    return wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, name).Dword();
}

float StoredFloat(const char* name)
{
    return wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, name).Float();
}

}  // namespace opttest
