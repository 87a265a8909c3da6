// Composition of the editor's temporary file path.
#include "actions/editor_path.h"

#include <cstdio>
#include <cstring>

bool ComposeEditorTempPath(const char* tempFolder, char* out, size_t size)
{
    if (size == 0)
        return false;
    out[0] = '\0';
    size_t length = std::strlen(tempFolder);
    if (length == 0)
        return false;
    // The platform's folder ends in '\'; one that does not still gets the file inside it.
    const char* separator = tempFolder[length - 1] == '\\' ? "" : "\\";
    int written = std::snprintf(out, size, "%s%sPictrove.BMP", tempFolder, separator);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}
