// Helpers of the shell's Wine-side tests: pages, remote tab texts, the tray icon point, a help-viewer stand-in.
#include "tests/wine/shell_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace shelltest {

namespace {
// One control that only page i holds, in tab order.
const int PageMarkers[5] = {1005, 1015, 1029, 1033, 1060};

std::vector<HelpRequest>* Received;

struct WinHelpBlock {   // what WinHelpA sends: size, command, data, reserved, file name offset, data offset
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD ofsFilename;
    WORD ofsData;
};

LRESULT CALLBACK HelpViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA && Received) {
        const COPYDATASTRUCT* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (copy->cbData >= sizeof(WinHelpBlock)) {
            const WinHelpBlock* block = static_cast<const WinHelpBlock*>(copy->lpData);
            HelpRequest request = {block->command, static_cast<DWORD>(block->data), ""};
            if (block->ofsFilename && block->ofsFilename < copy->cbData)
                request.file = reinterpret_cast<const char*>(block) + block->ofsFilename;
            Received->push_back(request);
        }
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

HWND PageHolding(HWND main, int controlId) {
    for (HWND child = FindWindowExA(main, nullptr, "#32770", nullptr); child;
         child = FindWindowExA(main, child, "#32770", nullptr))
        if (GetDlgItem(child, controlId)) return child;
    return nullptr;
}

std::vector<HWND> Pages(HWND main) {
    std::vector<HWND> pages;
    for (int marker : PageMarkers) pages.push_back(PageHolding(main, marker));
    return pages;
}

std::string TabText(HWND tab, int index) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tab, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return "<no access>";
    const SIZE_T textSize = 128;
    BYTE* remote = static_cast<BYTE*>(
        VirtualAllocEx(process, nullptr, sizeof(TCITEMA) + textSize, MEM_COMMIT, PAGE_READWRITE));
    std::string text = "<failed>";
    if (remote) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<char*>(remote + sizeof(TCITEMA));
        item.cchTextMax = textSize;
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        if (SendMessageA(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(remote))) {
            char buffer[textSize] = "";
            ReadProcessMemory(process, remote + sizeof(TCITEMA), buffer, textSize, nullptr);
            buffer[textSize - 1] = '\0';
            text = buffer;
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

int TabCount(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); }
int SelectedTab(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }

POINT TrayIconPoint() {
    RECT bar = {};
    HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    if (tray) GetWindowRect(tray, &bar);
    else SetRect(&bar, 0, 748, 1024, 768);
    POINT at = {bar.right - 10, (bar.top + bar.bottom) / 2};
    return at;
}

HelpViewer::HelpViewer() {
    static std::vector<HelpRequest> requests;
    requests.clear();
    Received = &requests;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HelpViewerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MS_WINHELP";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("MS_WINHELP", "help viewer stand-in", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
}

HelpViewer::~HelpViewer() {
    DestroyWindow(window_);
    Received = nullptr;
}

const std::vector<HelpRequest>& HelpViewer::Requests() const { return *Received; }
void HelpViewer::Clear() { Received->clear(); }

bool StartReady(wt::App* app) {
    if (!wt::StartPictrove(app)) return false;
    // The main window is found as soon as it exists, while its initialisation may still run;
    // the instance value is the last thing start-up writes before its message loop.
    HWND main = app->main;
    return wt::WaitFor([&] { return InstanceValue() == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(main)); },
                       10000);
}

void StartFresh(wt::App* app) {
    wt::DeleteSettings();
    ASSERT_TRUE(StartReady(app));
}

DWORD InstanceValue() {
    wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove");
    return value.found ? value.Dword() : ~0u;
}

void QuitAndExpectZero(wt::App* app) {
    DWORD code = 12345;
    bool ended = wt::Quit(*app, 10000, &code);
    EXPECT_TRUE(ended);
    if (ended) {
        EXPECT_EQ(0u, code);
    }
    wt::Close(app);
}

HWND WaitMessageBox(DWORD pid, HWND except, DWORD timeoutMs) {
    HWND found = nullptr;
    wt::WaitFor([&] {
        for (HWND window : wt::TopWindowsOf(pid))
            if (window != except && IsWindowVisible(window) && wt::ClassOf(window) == "#32770") {
                found = window;
                return true;
            }
        return false;
    }, timeoutMs);
    return found;
}

std::string MessageBoxText(HWND box) {
    // The message is the static control with id 0xFFFF in Wine's and Windows' message boxes.
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? wt::TextOf(text) : "";
}

}  // namespace shelltest
