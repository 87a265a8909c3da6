// Asking the harness, through its request folder, for what only the X side can do: screenshots, X key presses.
#include "tests/wine/support/wine_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

namespace {
// The virtual key of an X key name the tests use, or 0.
int VirtualKeyOf(const std::string& key) {
    if (key == "Shift_L") return VK_SHIFT;
    if (key == "Control_L") return VK_CONTROL;
    if (key == "Alt_L") return VK_MENU;
    if (key == "Escape") return VK_ESCAPE;
    if (key == "Return") return VK_RETURN;
    if (key == "Tab") return VK_TAB;
    if (key == "Left") return VK_LEFT;
    if (key == "Right") return VK_RIGHT;
    if (key == "Up") return VK_UP;
    if (key == "Down") return VK_DOWN;
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9')))
        return key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0];
    return 0;
}
}  // namespace

bool XKey(const char* action, const char* key, DWORD timeoutMs) {
    static int serial = 0;
    char name[32];
    snprintf(name, sizeof name, "xkey-%d", ++serial);
    const bool done = Request(name, "key", std::string(action) + " " + key + "\n", timeoutMs);
    // The key reaches Wine's input only when the program whose window has the X focus reads its X
    // events; input sent through SendInput before then would come first. The key's state on the
    // desktop changes once the key is in the input, behind everything sent before it.
    const int vk = VirtualKeyOf(key);
    const bool down = std::string(action) == "keydown";
    if (vk == 0 || !WaitFor([&] { return ((GetAsyncKeyState(vk) & 0x8000) != 0) == down; }, 2000, 5))
        PumpFor(100);
    return done;
}

}  // namespace wt
