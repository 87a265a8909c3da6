// Starting, ending and killing the program under test from a Wine-side test.
#include "tests/wine/support/wine_support.h"

#include <cstdio>
#include <cstdlib>

namespace wt {

namespace {
const UINT QuitCommand = 1003;   // "&Quit" of the main window and "&Quit Pictrove" of the tray menu

bool Running(const App& app) {
    return app.process && WaitForSingleObject(app.process, 0) == WAIT_TIMEOUT;
}

// A visible dialog of the process, other than the main window, owned by the main window.
HWND OwnedMessageBox(const App& app) {
    for (HWND window : TopWindowsOf(app.pid))
        if (window != app.main && IsWindowVisible(window) && ClassOf(window) == "#32770" &&
            GetWindow(window, GW_OWNER) == app.main)
            return window;
    return nullptr;
}
}  // namespace

std::string PictroveExe() {
    const char* path = getenv("PICTROVE_EXE");
    return path ? path : "";
}

bool StartProcess(const char* exe, const char* params, App* app) {
    *app = App();
    std::string line = std::string("\"") + exe + "\"";
    if (params && *params) line += std::string(" ") + params;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(exe, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    app->process = info.hProcess;
    app->thread = info.hThread;
    app->pid = info.dwProcessId;
    return true;
}

bool StartPictrove(App* app, DWORD timeoutMs) {
    std::string exe = PictroveExe();
    if (exe.empty()) {
        fprintf(stderr, "wt::StartPictrove: PICTROVE_EXE is not set (run through the harness)\n");
        return false;
    }
    return StartPictroveAt(exe, app, timeoutMs);
}

bool StartPictroveAt(const std::string& exe, App* app, DWORD timeoutMs) {
    if (!StartProcess(exe.c_str(), nullptr, app)) {
        fprintf(stderr, "wt::StartPictrove: cannot start %s (error %lu)\n", exe.c_str(), GetLastError());
        return false;
    }
    DWORD start = GetTickCount();
    // The main window exists from inside its creation on; the instance value naming it is the
    // last step of start-up before the message loop, so the two together mean "ready".
    bool haveWindow = false, named = false, asking = false;
    WaitFor([&] {
        if (!Running(*app)) return true;
        if (!app->main) app->main = FindTopWindow(app->pid, "#32770", "Pictrove");
        haveWindow = app->main != nullptr;
        named = haveWindow &&
                ReadValue(HKEY_CURRENT_USER, SettingsKey, "Pictrove").Dword() ==
                    static_cast<DWORD>(reinterpret_cast<UINT_PTR>(app->main));
        // A message box during start-up (a refused hot-key) holds it up; the test answers it.
        asking = haveWindow && OwnedMessageBox(*app) != nullptr;
        return named || asking;
    }, timeoutMs);
    if (!Running(*app)) {
        DWORD code = 0;
        GetExitCodeProcess(app->process, &code);
        fprintf(stderr, "wt::StartPictrove: the process ended during start-up (exit code %lu)\n", code);
        app->main = nullptr;
        return false;
    }
    if (!named && !asking) {
        fprintf(stderr, "wt::StartPictrove: %s\n",
                haveWindow ? "the instance value never named the main window"
                           : "no main window (a dialog captioned \"Pictrove\") in time");
        app->main = nullptr;
        return false;
    }
    DWORD spent = GetTickCount() - start;
    DWORD left = spent < timeoutMs ? timeoutMs - spent : 0;
    if (WaitForInputIdle(app->process, left) != 0) {
        fprintf(stderr, "wt::StartPictrove: the process did not become idle in time\n");
        return false;
    }
    return true;
}

bool WaitExit(const App& app, DWORD timeoutMs, DWORD* exitCode) {
    if (!app.process) return false;
    // Dispatching while waiting: the program may send messages to windows of the test.
    bool ended = WaitFor([&] { return WaitForSingleObject(app.process, 0) == WAIT_OBJECT_0; }, timeoutMs);
    if (ended && exitCode) GetExitCodeProcess(app.process, exitCode);
    return ended;
}

bool Quit(const App& app, DWORD timeoutMs, DWORD* exitCode) {
    if (!app.main) return false;
    // Posted, not sent: a question the command asks would otherwise block the test.
    PostMessageA(app.main, WM_COMMAND, MAKEWPARAM(QuitCommand, 0), 0);
    return WaitExit(app, timeoutMs, exitCode);
}

bool EndSession(const App& app, DWORD timeoutMs, DWORD* exitCode, LRESULT* answer) {
    if (!app.main) return false;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(app.main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result);
    if (answer) *answer = static_cast<LRESULT>(result);
    return WaitExit(app, timeoutMs, exitCode);
}

void Kill(const App& app, UINT code) {
    if (!Running(app)) return;
    TerminateProcess(app.process, code);
    WaitForSingleObject(app.process, 10000);
}

void Close(App* app) {
    Kill(*app);
    if (app->thread) CloseHandle(app->thread);
    if (app->process) CloseHandle(app->process);
    *app = App();
}

}  // namespace wt
