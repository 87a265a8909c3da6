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
    if (!StartProcess(exe.c_str(), nullptr, app)) {
        fprintf(stderr, "wt::StartPictrove: cannot start %s (error %lu)\n", exe.c_str(), GetLastError());
        return false;
    }
    DWORD start = GetTickCount();
    // The main window is created before the message loop starts; the process is idle once the
    // loop waits, so both together mean start-up has finished.
    bool ready = WaitFor([&] {
        if (!Running(*app)) return true;
        app->main = FindTopWindow(app->pid, "#32770", "Pictrove");
        return app->main != nullptr;
    }, timeoutMs);
    if (!ready || !Running(*app)) {
        DWORD code = 0;
        GetExitCodeProcess(app->process, &code);
        fprintf(stderr, "wt::StartPictrove: %s\n",
                Running(*app) ? "no main window in time" : "the process ended during start-up");
        if (!Running(*app)) fprintf(stderr, "wt::StartPictrove: exit code %lu\n", code);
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
