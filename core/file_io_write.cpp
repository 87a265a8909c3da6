// The one writing sequence of every output file: temporary file, whole blocks, flush, move into place.
#include "core/file_io_write.h"

#include "core/file_io.h"
#include "core/file_io_names.h"
#include "shell/warning.h"

const char FileNotCreatedHeadline[] = "Couldn't create file:";
const char FileWriteErrorHeadline[] = "Write error!";

namespace {

const char NotADiskFile[] = "The name belongs to a device, not to a file on a disk.";
const char NameTooLong[] = "The name is too long.";

enum { ReasonSize = 512 };

// A target refused for a reason of the program's own, before or without a system error.
int32_t Refuse(const char* path, const char* reason)
{
    ShowWarning("%s\n%s\n%s", FileNotCreatedHeadline, path, reason);
    return -2;
}

// Ends a failed write: the temporary file goes, the message names the target and the reason.
int32_t Abandon(OutputFile file, const char* temp, const char* headline, const char* path, int32_t result)
{
    // Read before closing and removing, which may replace the system's last code.
    uint32_t code = FileLayer.lastError();
    if (file != nullptr)
        FileLayer.close(file);
    FileLayer.remove(temp);
    ShowFileFailure(headline, path, code);
    return result;
}

}  // namespace

void ShowFileFailure(const char* headline, const char* path, uint32_t code)
{
    char reason[ReasonSize] = "";
    FileLayer.describe(code, reason, sizeof reason);
    ShowWarning("%s\n%s\n%s", headline, path, reason);
}

int32_t WriteFileBlocks(const char* path, const FileBlock* blocks, int count, FileTargetRule rule)
{
    if (IsDeviceName(path))
        return Refuse(path, NotADiskFile);
    char folder[FileTempNameSize];
    if (!TargetFolder(path, folder, sizeof folder))
        return Refuse(path, NameTooLong);
    char temp[FileTempNameSize] = "";
    OutputFile file = FileLayer.createTemp(folder, temp, sizeof temp);
    if (file == nullptr) {
        ShowFileFailure(FileNotCreatedHeadline, path, FileLayer.lastError());
        return -2;
    }
    // A folder that is really a device or pipe hands out something else than a disk file.
    if (!FileLayer.onDisk(file)) {
        FileLayer.close(file);
        FileLayer.remove(temp);
        return Refuse(path, NotADiskFile);
    }
    for (int i = 0; i < count; ++i)
        if (FileLayer.write(file, blocks[i].bytes, blocks[i].count) != blocks[i].count)
            return Abandon(file, temp, FileWriteErrorHeadline, path, -3 - i);
    if (!FileLayer.flush(file))
        return Abandon(file, temp, FileWriteErrorHeadline, path, -3 - (count > 0 ? count - 1 : 0));
    FileLayer.close(file);

    if (!FileLayer.move(temp, path, rule == FileReplaceTarget)) {
        uint32_t code = FileLayer.lastError();
        FileLayer.remove(temp);
        if (rule == FileKeepTarget && FileLayer.isTaken(code))
            return FileTargetTaken;
        ShowFileFailure(FileNotCreatedHeadline, path, code);
        return -2;
    }
    return 0;
}
