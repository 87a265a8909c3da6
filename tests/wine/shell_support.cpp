// Helpers of the shell's Wine-side tests: pages, remote tab texts, the tray icon point, a help-viewer stand-in.
#include "tests/wine/shell_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace shelltest {

namespace {
// One control that only page i holds, in tab order.
const int PageMarkers[5] = {1005, 1015, 1029, 1033, 1060};

// Null while no HelpViewer exists. The window procedure gets no object pointer, so the viewer and
// the procedure share this one list; only one HelpViewer can be in use at a time.
std::vector<HelpRequest>* Received;

// Overlaid on the bytes received, so field sizes and order must match the sender's: 2 + 2 + 4 + 4
// + 2 + 2 = 16 bytes, with no padding.
struct WinHelpBlock {   // what WinHelpA sends: size, command, data, reserved, file name offset, data offset
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD ofsFilename;
    WORD ofsData;
};

// Turns each WM_COPYDATA into a HelpRequest. The sender's data is valid only during the call, so
// the file name is copied into a std::string. A block too short for the header is not recorded,
// yet still answered with TRUE.
LRESULT CALLBACK HelpViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA && Received) {
        const COPYDATASTRUCT* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (copy->cbData >= sizeof(WinHelpBlock)) {
            const WinHelpBlock* block = static_cast<const WinHelpBlock*>(copy->lpData);
            HelpRequest request = {block->command, static_cast<DWORD>(block->data), ""};
            // The offset counts bytes from the start of the block, so 16 is the first byte after
            // the header. Zero means no file name, and an offset at or beyond the data's end
            // leaves `file` empty.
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
    // Each search resumes after the previous child. GetDlgItem looks only at direct children, so
    // the page returned is the control's own parent.
    for (HWND child = FindWindowExA(main, nullptr, "#32770", nullptr); child;
         child = FindWindowExA(main, child, "#32770", nullptr))
        if (GetDlgItem(child, controlId)) return child;
    return nullptr;
}

std::vector<HWND> Pages(HWND main) {
    std::vector<HWND> pages;
    // A page that is not found stays in the list as null, so index i always means tab i.
    for (int marker : PageMarkers) pages.push_back(PageHolding(main, marker));
    return pages;
}

std::string TabText(HWND tab, int index) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tab, &pid);
    // The system does not carry the structure behind TCM_GETITEMA across processes, so both the
    // item and its text buffer must lie in the tab's own process.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return "<no access>";
    const SIZE_T textSize = 128;
    // One block holds both: the TCITEMA first, then 128 bytes for the text.
    BYTE* remote = static_cast<BYTE*>(
        VirtualAllocEx(process, nullptr, sizeof(TCITEMA) + textSize, MEM_COMMIT, PAGE_READWRITE));
    std::string text = "<failed>";
    if (remote) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // This address is meaningful only in the other process; here it is just a number to pass
        // on.
        item.pszText = reinterpret_cast<char*>(remote + sizeof(TCITEMA));
        item.cchTextMax = textSize;
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        if (SendMessageA(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(remote))) {
            char buffer[textSize] = "";
            ReadProcessMemory(process, remote + sizeof(TCITEMA), buffer, textSize, nullptr);
            buffer[textSize - 1] = '\0';
            text = buffer;
        }
        // MEM_RELEASE requires size 0 and frees the whole allocation.
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

int TabCount(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); }
int SelectedTab(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }

bool TabItemRect(HWND tab, int index, RECT* rect) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tab, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    RECT* remote = static_cast<RECT*>(VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE));
    // The chain stops at the first failure, and the result is true only when the rectangle has
    // been copied back.
    bool got = remote && SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote)) &&
               ReadProcessMemory(process, remote, rect, sizeof *rect, nullptr);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return got;
}

bool ClickTab(HWND main, int index) {
    HWND tab = GetDlgItem(main, TabId);
    RECT item = {};
    if (!TabItemRect(tab, index, &item)) return false;
    POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tab, &centre);
    // The pointer rests on the tab before the press: right after the window has appeared under the
    // cursor, a quick move and press is often not taken on the tab at all.
    wt::MouseMove(centre.x, centre.y);
    wt::PumpFor(200);
    wt::Click(centre.x, centre.y);
    // Taking the click is asynchronous, so the selection is polled. A tab that was already
    // selected satisfies this at once.
    return wt::WaitFor([&] { return SelectedTab(tab) == index; }, 3000);
}

bool CaptionButtonPoint(HWND window, LRESULT hit, POINT* at) {
    RECT frame;
    GetWindowRect(window, &frame);
    int captionMiddle = frame.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    // Scans leftwards from the last pixel inside the frame, since `right` itself is exclusive.
    // `code` starts at 0 for each pixel, so a timed-out query does not repeat the previous answer.
    for (int x = frame.right - 1; x > frame.left; --x) {
        DWORD_PTR code = 0;
        SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, captionMiddle), SMTO_ABORTIFHUNG, 2000, &code);
        if (static_cast<LRESULT>(code) == hit) {
            // The middle of the button: keep going to its left edge.
            int right = x;
            while (x > frame.left) {
                SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x - 1, captionMiddle), SMTO_ABORTIFHUNG,
                                    2000, &code);
                if (static_cast<LRESULT>(code) != hit) break;
                --x;
            }
            // For a button spanning x = 684 to 700, `right` is 700 and the loop stops at 684,
            // giving 692.
            at->x = (x + right) / 2;
            at->y = captionMiddle;
            return true;
        }
    }
    return false;
}

void RightClick(int x, int y) {
    wt::MouseMove(x, y);
    // Positioned presses: a bare one was taken at the tray icon the last test had clicked.
    wt::RightDown(x, y);
    wt::RightUp(x, y);
}

HWND WaitOverlay(DWORD pid, DWORD timeoutMs) {
    HWND overlay = nullptr;
    wt::WaitFor([&] {
        overlay = wt::FindTopWindow(pid, "PictroveCaptureWnd", nullptr);
        return overlay && IsWindowVisible(overlay);
    }, timeoutMs);
    // The last poll may have left a window that exists but is hidden, so visibility is tested
    // again and such a window counts as none.
    return overlay && IsWindowVisible(overlay) ? overlay : nullptr;
}

std::vector<DWORD> TrayAreaPixels() {
    POINT icon = TrayIconPoint();
    const int width = 120, height = 16;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // TrayIconPoint lies 10 pixels inside the bar's right edge, so adding 10 restores that edge.
    // With a bar ending at 1024, the copy covers x = 904 to 1023.
    BitBlt(memory, 0, 0, width, height, screen, icon.x + 10 - width, icon.y - height / 2, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    // At 32 bits a row needs no padding, so the pixels fill exactly 120 * 16 = 1920 DWORDs. The
    // positive height stores rows bottom-up, which does not matter when two results are compared.
    BITMAPINFOHEADER header = {sizeof header, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(width * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

POINT TrayIconPoint() {
    RECT bar = {};
    HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    // Without a taskbar window, a 20-pixel bar at the foot of a 1024 x 768 screen is assumed,
    // giving the point (1014, 758).
    if (tray) GetWindowRect(tray, &bar);
    else SetRect(&bar, 0, 748, 1024, 768);
    POINT at = {bar.right - 10, (bar.top + bar.bottom) / 2};
    return at;
}

HelpViewer::HelpViewer() {
    // Static storage outlives each viewer, so it is emptied here to keep requests from an earlier
    // one out.
    static std::vector<HelpRequest> requests;
    requests.clear();
    Received = &requests;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HelpViewerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MS_WINHELP";
    // The class stays registered after the viewer is gone. For a later viewer this call fails, and
    // the existing class serves.
    RegisterClassA(&windowClass);
    // Top-level, so that a search by class can find it, and never shown. Requests sent from
    // another process arrive only while this thread retrieves messages.
    window_ = CreateWindowA("MS_WINHELP", "help viewer stand-in", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
}

HelpViewer::~HelpViewer() {
    DestroyWindow(window_);
    Received = nullptr;
}

// Valid only while the viewer lives. The reference is to the live list, so later requests appear
// in it and Clear empties it.
const std::vector<HelpRequest>& HelpViewer::Requests() const { return *Received; }
void HelpViewer::Clear() { Received->clear(); }

bool StartReady(wt::App* app) {
    if (!wt::StartPictrove(app)) return false;
    // The main window is found as soon as it exists, while its initialisation may still run;
    // the instance value is the last thing start-up writes before its message loop.
    HWND main = app->main;
    // The stored value is a DWORD, so the handle is cut to 32 bits before comparing.
    return wt::WaitFor([&] { return InstanceValue() == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(main)); },
                       10000);
}

// Does not wait for the instance value, unlike StartReady. A message box has the same class
// "#32770" as the main window, so the tab control tells them apart.
bool StartHeldUpByMessage(wt::App* app) {
    if (!wt::StartProcess(wt::PictroveExe().c_str(), nullptr, app)) return false;
    return wt::WaitFor([&] {
        for (HWND window : wt::TopWindowsOf(app->pid))
            if (wt::ClassOf(window) == "#32770" && GetDlgItem(window, TabId)) app->main = window;
        return app->main != nullptr;
    }, 15000);
}

// ASSERT_TRUE returns from the enclosing function without a value, so this helper must return
// void.
void StartFresh(wt::App* app) {
    wt::DeleteSettings();
    ASSERT_TRUE(StartReady(app));
}

DWORD InstanceValue() {
    wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "Pictrove");
    // A missing value reads as 0xFFFFFFFF, which StartReady takes as not yet ready.
    return value.found ? value.Dword() : ~0u;
}

void QuitAndExpectZero(wt::App* app) {
    // A start value other than 0, so an exit code that was never written cannot pass for success.
    DWORD code = 12345;
    bool ended = wt::Quit(*app, 10000, &code);
    EXPECT_TRUE(ended);
    if (ended) {
        EXPECT_EQ(0u, code);
    }
    wt::Close(app);
}

// Returns the first visible match, or null after the timeout. Pass the main window as `except`,
// because it is a "#32770" window too.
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
