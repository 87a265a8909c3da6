// Asking the harness, through its request folder, for what only the X side can do: screenshots, X key presses.
#include "tests/wine/support/wine_support.h"

#include <cstdio>
#include <cstdlib>

namespace wt {

namespace {
// Writes <folder>\<name>.<kind> holding `body` and waits until the harness renames it <name>.done.
bool Request(const std::string& name, const char* kind, const std::string& body, DWORD timeoutMs) {
    const char* folder = getenv("PICTROVE_SHOT_REQ");
    if (!folder || !*folder) return false;
    std::string base = std::string(folder) + "\\" + name;
    std::string done = base + ".done";
    DeleteFileA(done.c_str());
    // Written under another name first, so the harness never sees a half-made request.
    std::string temporary = base + ".tmp";
    FILE* file = fopen(temporary.c_str(), "w");
    if (!file) return false;
    bool written = fputs(body.c_str(), file) >= 0;
    written = fclose(file) == 0 && written;
    if (!written || !MoveFileA(temporary.c_str(), (base + "." + kind).c_str())) return false;
    return WaitFor([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs, 20);
}
}  // namespace

bool TakeScreenshot(const char* name, DWORD timeoutMs) {
    return Request(name, "req", "", timeoutMs);
}

bool XKey(const char* action, const char* key, DWORD timeoutMs) {
    static int serial = 0;
    char name[32];
    snprintf(name, sizeof name, "xkey-%d", ++serial);
    const bool done = Request(name, "key", std::string(action) + " " + key + "\n", timeoutMs);
    PumpFor(100);   // the program under test reads the key state when its next input arrives
    return done;
}

}  // namespace wt
