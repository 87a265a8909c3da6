// The Save As action: ask for a file name, then write the capture there.
#include "actions/actions.h"
#include "actions/save_dialog.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"

char SaveAsName[SaveAsNameSize] = "";

int SaveCaptureAs()
{
    if (!HasCapture())
        return 1;
    // Cancelling is the user's choice: no message.
    if (!RunSaveDialog(SaveAsName, sizeof SaveAsName))
        return -1;
    return WriteBitmapFile(SaveAsName);
}
