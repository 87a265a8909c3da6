// The Save As action: ask for a file name, then write the capture there as PNG or bitmap.
#include "actions/actions.h"
#include "actions/folder_layer.h"
#include "actions/save_dialog.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/png_file.h"
#include "core/report.h"
#include "settings/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

char SaveAsName[SaveAsNameSize] = "";

bool NamesPngFile(const char* name)
{
    // Windows drops trailing dots and blanks from a file name, so "shot.png." is created as "shot.png".
    size_t length = std::strlen(name);
    while (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' '))
        --length;
    static const char extension[] = ".png";
    const size_t size = sizeof extension - 1;
    if (length < size)
        return false;
    for (size_t i = 0; i < size; ++i)
        if (std::tolower(static_cast<unsigned char>(name[length - size + i])) != extension[i])
            return false;
    return true;
}

void ChooseSaveDialogStart(const char* saveAsName, const char* sequentialName, const char* pictures, int32_t format,
                           SaveDialogStart* start)
{
    start->folder[0] = '\0';
    if (saveAsName[0] != '\0') {
        start->png = NamesPngFile(saveAsName);
        return;
    }
    if (sequentialName[0] != '\0') {
        const char* slash = std::strrchr(sequentialName, '\\');
        size_t length = slash ? static_cast<size_t>(slash - sequentialName) : 0;
        if (length >= sizeof start->folder)
            length = 0;
        std::memcpy(start->folder, sequentialName, length);
        start->folder[length] = '\0';
        start->png = NamesPngFile(sequentialName);
        return;
    }
    std::snprintf(start->folder, sizeof start->folder, "%s", pictures);
    start->png = format == SaveFormatPng;
}

int SaveCaptureAs()
{
    if (!HasCapture())
        return 1;
    SaveDialogStart start;
    char pictures[SaveAsNameSize] = "";
    if (!FolderLayer.pictures(pictures, sizeof pictures))
        pictures[0] = '\0';
    ChooseSaveDialogStart(SaveAsName, SequentialSavedName, pictures, Settings.EdtFmt, &start);
    // Cancelling is the user's choice: no message.
    if (!RunSaveDialog(SaveAsName, sizeof SaveAsName, start))
        return -1;
    // The name decides the format, whichever filter the dialog showed.
    FileResult written = NamesPngFile(SaveAsName) ? WritePngFile(SaveAsName) : WriteBitmapFile(SaveAsName);
    ReportFileFailure(written);
    return written.code;
}
