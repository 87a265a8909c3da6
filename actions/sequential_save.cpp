// The sequential save: next numbered file of the series named by EdtTmpPath, written without asking.
#include "actions/actions.h"
#include "actions/folder_layer.h"
#include "actions/sequential_name.h"
#include "actions/series_listing.h"
#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/file_io_write.h"
#include "core/png_file.h"
#include "core/report.h"
#include "settings/settings.h"

#include <cstring>

char SequentialSavedName[SequentialNameSize] = "";
char SequentialMadeFolder[SequentialNameSize] = "";

namespace {

// A number taken by another program while the file was written is never overwritten: the series
// is listed again and the next free number taken. Only a folder that keeps filling up that fast
// runs out of tries.
const int NamingAttempts = 8;

// The folder part of a composed name (everything before its last backslash).
void FolderOf(const char* name, char* folder)
{
    const char* slash = std::strrchr(name, '\\');
    size_t length = slash ? static_cast<size_t>(slash - name) : 0;
    std::memcpy(folder, name, length);
    folder[length] = '\0';
}

}  // namespace

int SaveCaptureSequential()
{
    if (!HasCapture())
        return 1;
    SequentialMadeFolder[0] = '\0';
    // Without a name of the user's, the series goes into the Pictures folder.
    const char* tmpPath = Settings.EdtTmpPath;
    char fallback[SequentialNameSize];
    if (tmpPath[0] == '\0') {
        char pictures[SequentialNameSize] = "";
        if (FolderLayer.pictures(pictures, sizeof pictures) && DefaultSequentialPath(pictures, fallback, sizeof fallback))
            tmpPath = fallback;
    }
    const bool png = Settings.EdtFmt == SaveFormatPng;
    char name[SequentialNameSize];
    FileResult written = {};
    for (int attempt = 0; attempt < NamingAttempts; ++attempt) {
        SequentialNameResult named =
            ComposeSequentialName(tmpPath, Settings.AppPath, SequentialExtension(Settings.EdtFmt), SeriesLister, name);
        if (named != SequentialNameOk) {
            ShowWarning("%s", SequentialNameMessage(named));
            return -1;
        }
        char folder[SequentialNameSize];
        FolderOf(name, folder);
        uint32_t error = 0;
        FolderResult made = EnsureFolder(folder, &error);
        if (made == FolderRefused) {
            // Told as the file that could not be created, with the reason the folder could not be made.
            ReportFileFailure(FileResult{-2, FileNotCreated, error, name});
            return -2;
        }
        if (made == FolderMade)
            std::memcpy(SequentialMadeFolder, folder, sizeof folder);
        written = png ? WritePngFile(name, FileKeepTarget) : WriteBitmapFile(name, FileKeepTarget);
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
