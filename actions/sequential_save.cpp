// The sequential save: next numbered file of the series named by EdtTmpPath, written without asking.
#include "actions/actions.h"
#include "actions/sequential_name.h"
#include "actions/series_listing.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/file_io_write.h"
#include "settings/settings.h"
#include "shell/warning.h"

#include <cstring>

char SequentialSavedName[SequentialNameSize] = "";

namespace {

// A number taken by another program while the file was written is never overwritten: the series
// is listed again and the next free number taken. Only a folder that keeps filling up that fast
// runs out of tries.
const int NamingAttempts = 8;

}  // namespace

int SaveCaptureSequential()
{
    if (!HasCapture())
        return 1;
    char name[SequentialNameSize];
    for (int attempt = 0; attempt < NamingAttempts; ++attempt) {
        SequentialNameResult named = ComposeSequentialName(Settings.EdtTmpPath, Settings.AppPath, SeriesLister, name);
        if (named != SequentialNameOk) {
            ShowWarning("%s", SequentialNameMessage(named));
            return -1;
        }
        int32_t written = WriteBitmapFile(name, FileKeepTarget);
        if (written == 0)
            std::memcpy(SequentialSavedName, name, sizeof name);
        if (written != FileTargetTaken)
            return written;
    }
    ShowFileFailure(FileNotCreatedHeadline, name, FileLayer.lastError());
    return -2;
}
