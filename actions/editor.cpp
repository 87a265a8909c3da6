// The edit action: the capture into the fixed temporary file, then the user's editor started on it.
#include "actions/actions.h"
#include "actions/editor_layer.h"
#include "actions/editor_path.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/file_io_write.h"
#include "core/png_file.h"
#include "core/report.h"
#include "settings/text_size.h"
#include "settings/settings.h"

#include <cstdio>
#include <cstring>

// The folder as long as any path in the process code page, and the file's name after it.
enum { TempFolderSize = PathTextSize, TempPathSize = PathTextSize + 16 };

char EditorHandedFile[SequentialNameSize] = "";
const char* EditorVerbUsed = nullptr;

// Without an editor of the user's, the system's program for the file's type: the one it has for
// editing (Paint, for pictures), else the one that opens such files.
static bool HandToTheSystem(const char* temp)
{
    static const char* const Verbs[] = {"edit", "open"};
    for (const char* verb : Verbs) {
        if (EditorLayer.startVerb(verb, temp)) {
            EditorVerbUsed = verb;
            return true;
        }
    }
    return false;
}

int EditCapture()
{
    if (!HasCapture())
        return 1;
    EditorVerbUsed = nullptr;
    const char* name = EditorTempName(Settings.EdtFmt);
    char folder[TempFolderSize] = "";
    char temp[TempPathSize];
    bool named = EditorLayer.tempFolder(folder, sizeof folder) && ComposeEditorTempPath(folder, name, temp, sizeof temp);
    if (!named) {
        // Without a temporary folder the file cannot be created anywhere sensible.
        ReportFileFailure(FileResult{-2, FileNoTempFolder, 0, name});
        return -2;
    }
    const FileResult written = Settings.EdtFmt == SaveFormatPng ? WritePngFile(temp) : WriteBitmapFile(temp);
    if (written.code != 0) {
        ReportFileFailure(written);
        return -2;
    }
    if (Settings.EdtPrgPath[0] == '\0') {
        if (!HandToTheSystem(temp)) {
            ShowWarning("No editor specified!\nPlease check the edit options.");
            return -1;
        }
        std::snprintf(EditorHandedFile, sizeof EditorHandedFile, "%s", temp);
        return 0;
    }
    // Quoted, so a folder with blanks (as every profile's temporary folder on older systems)
    // still reaches the editor as one argument.
    char parameter[TempPathSize + 2];
    std::snprintf(parameter, sizeof parameter, "\"%s\"", temp);
    // The quotation marks a path may be written with are no part of its name: a quoted folder
    // must be seen as the folder it is.
    char program[SettingsTextSize];
    if (!UnquoteEditorPath(Settings.EdtPrgPath, program, sizeof program) ||
        !IsEditorProgram(program, EditorLayer.pathKind(program)) || !EditorLayer.start(program, parameter)) {
        ShowWarning("Failed to execute:\n%s\nPlease check the edit options!", Settings.EdtPrgPath);
        return -3;
    }
    std::snprintf(EditorHandedFile, sizeof EditorHandedFile, "%s", temp);
    return 0;
}
