// The Save As action: ask for a file name, then write the capture there as PNG or bitmap.
#include "actions/actions.h"
#include "actions/save_dialog.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/png_file.h"
#include "core/report.h"

#include <cctype>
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

int SaveCaptureAs()
{
    if (!HasCapture())
        return 1;
    // Cancelling is the user's choice: no message.
    if (!RunSaveDialog(SaveAsName, sizeof SaveAsName))
        return -1;
    // The name decides the format, whichever filter the dialog showed.
    FileResult written = NamesPngFile(SaveAsName) ? WritePngFile(SaveAsName) : WriteBitmapFile(SaveAsName);
    ReportFileFailure(written);
    return written.code;
}
