// The editor hand-off's names: the temporary file's path and the check of the editor's program path.
#include "actions/editor_path.h"

#include "settings/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Kept in capitals, because the comparison raises only the letters of the path under test.
const char* const ProgramExtensions[] = {"EXE", "COM", "BAT", "CMD"};

bool IsProgramExtension(const char* extension, size_t length)
{
    for (const char* known : ProgramExtensions) {
        // Equal lengths keep known[i] inside its string and rule out partial matches such as "EX"
        // or "EXEC".
        if (std::strlen(known) != length)
            continue;
        size_t i = 0;
        // The cast matters for bytes above 127: toupper is undefined for negative values other
        // than EOF.
        while (i < length && std::toupper(static_cast<unsigned char>(extension[i])) == known[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

}  // namespace

const char* EditorTempName(int32_t format)
{
    return format == SaveFormatPng ? "Pictrove.png" : "Pictrove.BMP";
}

bool ComposeEditorTempPath(const char* tempFolder, const char* name, char* out, size_t size)
{
    if (size == 0)
        return false;
    out[0] = '\0';
    size_t length = std::strlen(tempFolder);
    if (length == 0)
        return false;
    // The platform's folder ends in '\'; one that does not still gets the file inside it.
    const char* separator = tempFolder[length - 1] == '\\' ? "" : "\\";
    int written = std::snprintf(out, size, "%s%s%s", tempFolder, separator, name);
    // snprintf returns the length the whole path needs, without the terminating zero, so a result
    // equal to size already means a cut path. That would name another file, so out is emptied.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool UnquoteEditorPath(const char* program, char* out, size_t size)
{
    if (size == 0)
        return false;
    size_t length = std::strlen(program);
    // The minimum of 2 keeps a lone quotation mark from serving as both the opening and the
    // closing one.
    if (length >= 2 && program[0] == '"' && program[length - 1] == '"') {
        ++program;
        length -= 2;
    }
    // A length equal to size is refused too, as the terminating zero needs a byte.
    if (length >= size) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, program, length);
    out[length] = '\0';
    return true;
}

bool IsEditorProgram(const char* program, EditorPathKind kind)
{
    if (kind == EditorPathFolder)
        return false;
    size_t length = std::strlen(program);
    // The extension is what follows the last dot of the last component.
    const char* name = program;
    // The colon counts as a separator as well, so "C:ed.exe" yields the name "ed.exe".
    for (size_t i = 0; i < length; ++i)
        if (program[i] == '\\' || program[i] == '/' || program[i] == ':')
            name = program + i + 1;
    const char* end = program + length;
    const char* dot = nullptr;
    for (const char* at = name; at < end; ++at)
        if (*at == '.')
            dot = at;
    // A dot in a folder does not count: "C:\my.tools\edit" has no extension and passes only if
    // nothing exists there. An empty path or one ending in a separator leaves no name and fails.
    if (dot == nullptr)
        return kind == EditorPathMissing && name < end;
    // For "a.b.exe" this passes "exe" with length 3; a name ending in a dot passes length 0, which
    // matches no extension.
    return IsProgramExtension(dot + 1, static_cast<size_t>(end - dot - 1));
}
