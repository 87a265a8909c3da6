// Start-up to the tray icon: Pictrove.exe against a program that imports the same DLLs, opens a dialog and
// adds a tray icon, started in turns, each timed from CreateProcess until its icon shows in the taskbar.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_clock.h"

namespace {

const double Target = 1.1;   // Pictrove's median over the yardstick's
const DWORD TimeoutMs = 20000;
const int QuitCommand = 1003;

// The right end of the taskbar, where a single tray icon is drawn. Until the first program of the
// desktop opens a window the taskbar does not exist, or has no size yet: it will be the bottom 20
// pixels of the screen, whatever the screen's size.
RECT TrayArea()
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    RECT bar = {0, height - 20, width, height};
    RECT taskbar = {0, 0, 0, 0};
    HWND tray = FindWindowA("Shell_TrayWnd", 0);
    if (tray != 0 && GetWindowRect(tray, &taskbar) && taskbar.right > taskbar.left && taskbar.bottom > taskbar.top)
        bar = taskbar;
    RECT area = {bar.right - 64, bar.top, bar.right, bar.bottom};
    return area;
}

std::vector<DWORD> Pixels(const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    std::vector<DWORD> pixels(size_t(width) * size_t(height));
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {sizeof header, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(0, screen);
    return pixels;
}

void Pump()
{
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// Waits until the tray area differs from `before` (when `change`) or equals it again.
bool WaitTray(const RECT& area, const std::vector<DWORD>& before, bool change)
{
    const double end = NowMs() + TimeoutMs;
    while (NowMs() < end) {
        if ((Pixels(area) != before) == change)
            return true;
        Pump();
    }
    return false;
}

struct FoundWindow {
    DWORD pid;
    HWND window;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM data)
{
    FoundWindow* found = reinterpret_cast<FoundWindow*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == found->pid && IsWindowVisible(window)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// One start: the milliseconds to the icon, then an orderly end; negative on failure.
double TimeStart(const std::string& program, bool pictrove)
{
    const RECT area = TrayArea();
    const std::vector<DWORD> before = Pixels(area);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string command = "\"" + program + "\"";
    const double t0 = NowMs();
    if (!CreateProcessA(program.c_str(), &command[0], 0, 0, FALSE, 0, 0, 0, &startup, &process)) {
        std::printf("cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return -1;
    }
    const bool shown = WaitTray(area, before, true);
    const double t1 = NowMs();

    FoundWindow found = {process.dwProcessId, 0};
    const double end = NowMs() + TimeoutMs;
    while (found.window == 0 && NowMs() < end) {
        EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&found));
        Pump();
    }
    if (found.window != 0) {
        if (pictrove)
            PostMessageA(found.window, WM_COMMAND, QuitCommand, 0);
        else
            PostMessageA(found.window, WM_CLOSE, 0, 0);
    }
    bool ended = WaitForSingleObject(process.hProcess, TimeoutMs) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The next start begins from an empty tray.
    WaitTray(area, before, false);
    if (!shown || !ended) {
        std::printf("%s: %s\n", program.c_str(), shown ? "did not end in order" : "no tray icon appeared");
        return -1;
    }
    return t1 - t0;
}

void DeleteSettings()
{
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Talvenor\\Pictrove");
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = NumberArgument(argc, argv, "--runs", 15);
    const int warmups = NumberArgument(argc, argv, "--warmups", 2);

    const char* exe = std::getenv("PICTROVE_EXE");
    if (exe == nullptr) {
        std::printf("PICTROVE_EXE names no program\n");
        return 2;
    }
    char self[MAX_PATH];
    GetModuleFileNameA(0, self, MAX_PATH);
    std::string yardstick = self;
    yardstick = yardstick.substr(0, yardstick.find_last_of('\\') + 1) + "tray_app.exe";

    std::printf("start-up to the tray icon, %d x %d screen: %s against %s; %d runs in turns after %d warm-ups\n",
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), exe, yardstick.c_str(), runs, warmups);
    std::vector<double> own, yard, ratios;
    for (int i = 0; i < warmups + runs; ++i) {
        // Each start from the defaults, as on a first run; the order alternates, so neither always
        // follows the other's exit.
        DeleteSettings();
        double a = 0, b = 0;
        if (i % 2 == 0) {
            a = TimeStart(exe, true);
            b = TimeStart(yardstick, false);
        } else {
            b = TimeStart(yardstick, false);
            a = TimeStart(exe, true);
        }
        if (a < 0 || b < 0)
            return 1;
        if (i >= warmups) {
            own.push_back(a);
            yard.push_back(b);
            ratios.push_back(a / b);
        }
    }
    DeleteSettings();
    const Spread p = SpreadOf(own), t = SpreadOf(yard), r = SpreadOf(ratios);
    std::printf("  %-28s %9s %9s %9s\n", "ms", "median", "min", "max");
    std::printf("  %-28s %9.1f %9.1f %9.1f\n", "Pictrove.exe", p.median, p.low, p.high);
    std::printf("  %-28s %9.1f %9.1f %9.1f\n", "same DLLs, dialog, tray icon", t.median, t.low, t.high);
    std::printf("  ratio of the medians %.2fx (run by run %.2f-%.2f); target %.1fx %s\n", p.median / t.median, r.low,
                r.high, Target, p.median / t.median <= Target ? "met" : "missed");
    return 0;
}
