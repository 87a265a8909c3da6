// Asking the harness for a screenshot of the virtual desktop through its request folder.
#include "tests/wine/support/wine_support.h"

#include <cstdio>
#include <cstdlib>

namespace wt {

bool TakeScreenshot(const char* name, DWORD timeoutMs) {
    const char* folder = getenv("PICTROVE_SHOT_REQ");
    if (!folder || !*folder) return false;
    std::string base = std::string(folder) + "\\" + name;
    std::string done = base + ".done";
    DeleteFileA(done.c_str());
    // Written under another name first, so the harness never sees a half-made request.
    std::string temporary = base + ".tmp";
    FILE* file = fopen(temporary.c_str(), "w");
    if (!file) return false;
    fclose(file);
    if (!MoveFileA(temporary.c_str(), (base + ".req").c_str())) return false;
    return WaitFor([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs, 50);
}

}  // namespace wt
