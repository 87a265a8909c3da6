// The sequential save: next numbered file of the series named by EdtTmpPath, written without asking.
#include "actions/actions.h"
#include "actions/sequential_name.h"
#include "actions/series_listing.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/file_io_write.h"
#include "core/report.h"
#include "settings/settings.h"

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
    FileResult written = {};
    for (int attempt = 0; attempt < NamingAttempts; ++attempt) {
        SequentialNameResult named = ComposeSequentialName(Settings.EdtTmpPath, Settings.AppPath, SeriesLister, name);
        if (named != SequentialNameOk) {
            ShowWarning("%s", SequentialNameMessage(named));
            return -1;
        }
        written = WriteBitmapFile(name, FileKeepTarget);
        if (written.code == 0)
            std::memcpy(SequentialSavedName, name, sizeof name);
        if (written.code != FileTargetTaken) {
            ReportFileFailure(written);
            return written.code;
        }
    }
    // The last name was taken too: told as a file that could not be created, with the system's reason.
    written.code = -2;
    written.failure = FileNotCreated;
    ReportFileFailure(written);
    return -2;
}
