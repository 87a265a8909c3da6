// Finding the top-level windows of a process, without the helper windows Wine creates for it.
#include "tests/wine/support/wine_support.h"

#include <cstring>

namespace wt {

namespace {
// Classes of windows that Wine (or the system) adds to a GUI process on its own.
bool HelperClass(const std::string& name) {
    static const char* const helpers[] = {
        "IME", "MSCTFIME UI", "tooltips_class32", "Shell_TrayWnd", "Progman", "#32769",
        "OleMainThreadWndClass", "WineDragDropTracker", "__wine_clipboard_manager",
    };
    // Whole names are compared without regard to case, as Windows itself treats class names: "ime"
    // matches, "IMEx" does not.
    for (const char* helper : helpers)
        if (_stricmp(name.c_str(), helper) == 0) return true;
    return false;
}

struct Search {
    DWORD pid;
    std::vector<HWND> found;
};

// The pid and the list to fill arrive through the one LPARAM that EnumWindows hands on. Returning
// FALSE would end the enumeration, so a window that does not match returns TRUE as well.
BOOL CALLBACK Collect(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->pid && !HelperClass(ClassOf(window))) search->found.push_back(window);
    return TRUE;
}
}  // namespace

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[1024] = "";
    DWORD_PTR copied = 0;
    // The timeout keeps a stuck window from blocking the test; without an answer the text stays
    // empty.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text[sizeof text - 1] = '\0';
    return text;
}

// Searches depth first, a child's whole subtree before its next sibling: for an Edit in a ComboBox
// in a ComboBoxEx32, the nested call finds it.
static HWND FirstEdit(HWND parent) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == "Edit")
            return child;
        if (HWND inner = FirstEdit(child))
            return inner;
    }
    return nullptr;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

HWND FileDialogNameField(HWND dialog) {
    HWND combo = GetDlgItem(dialog, 1148);
    return combo ? FirstEdit(combo) : nullptr;
}

std::vector<HWND> TopWindowsOf(DWORD pid) {
    Search search = {pid, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopWindow(DWORD pid, const char* className, const char* caption) {
    for (HWND window : TopWindowsOf(pid)) {
        if (className && _stricmp(ClassOf(window).c_str(), className) != 0) continue;
        // Captions must match exactly, case included. This test comes after the class because
        // TextOf can wait up to 5 seconds per window.
        if (caption && TextOf(window) != caption) continue;
        return window;
    }
    return nullptr;
}

HWND WaitTopWindow(DWORD pid, const char* className, const char* caption, DWORD timeoutMs) {
    HWND window = nullptr;
    // The lambda stores each poll's result in `window`, so the handle that ended the wait is the
    // one returned, without a second search.
    WaitFor([&] { return (window = FindTopWindow(pid, className, caption)) != nullptr; }, timeoutMs);
    return window;
}

}  // namespace wt
