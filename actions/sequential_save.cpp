// The sequential save: next numbered file of the series named by EdtTmpPath, written without asking.
#include "actions/actions.h"
#include "actions/sequential_name.h"
#include "actions/series_listing.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "settings/settings.h"
#include "shell/warning.h"

int SaveCaptureSequential()
{
    if (!HasCapture())
        return 1;
    char name[SequentialNameSize];
    SequentialNameResult named = ComposeSequentialName(Settings.EdtTmpPath, Settings.AppPath, SeriesLister, name);
    if (named != SequentialNameOk) {
        ShowWarning("%s", SequentialNameMessage(named));
        return -1;
    }
    return WriteBitmapFile(name);
}
