// The one writing sequence of every output file: temporary file, whole blocks, flush, move into place.
#include "core/file_io_write.h"

#include "core/file_io.h"
#include "core/file_io_names.h"

namespace {

FileResult Result(int32_t code, FileFailure failure, uint32_t systemError, const char* path)
{
    const FileResult result = {code, failure, systemError, path};
    return result;
}

// Ends a failed write: the temporary file goes; the result names the target and the reason.
FileResult Abandon(OutputFile file, const char* temp, const char* path, int32_t code)
{
    // Read before closing and removing, which may replace the system's last code.
    uint32_t error = FileLayer.lastError();
    if (file != nullptr)
        FileLayer.close(file);
    FileLayer.remove(temp);
    return Result(code, FileWriteFailed, error, path);
}

}  // namespace

FileResult WriteFileBlocks(const char* path, const FileBlock* blocks, int count, FileTargetRule rule)
{
    if (IsDeviceName(path))
        return Result(-2, FileNameIsDevice, 0, path);
    // Refused before anything is written: a mark the user set to keep the file.
    if (rule == FileReplaceTarget && FileLayer.readOnly(path))
        return Result(-2, FileTargetReadOnly, 0, path);
    char folder[FileTempNameSize];
    if (!TargetFolder(path, folder, sizeof folder))
        return Result(-2, FileNameTooLong, 0, path);
    char temp[FileTempNameSize] = "";
    OutputFile file = FileLayer.createTemp(folder, temp, sizeof temp);
    if (file == nullptr)
        return Result(-2, FileNotCreated, FileLayer.lastError(), path);
    // A folder that is really a device or pipe hands out something else than a disk file.
    if (!FileLayer.onDisk(file)) {
        FileLayer.close(file);
        FileLayer.remove(temp);
        return Result(-2, FileNameIsDevice, 0, path);
    }
    for (int i = 0; i < count; ++i)
        if (FileLayer.write(file, blocks[i].bytes, blocks[i].count) != blocks[i].count)
            return Abandon(file, temp, path, -3 - i);
    if (!FileLayer.flush(file))
        return Abandon(file, temp, path, -3 - (count > 0 ? count - 1 : 0));
    FileLayer.close(file);

    if (!FileLayer.move(temp, path, rule == FileReplaceTarget)) {
        uint32_t error = FileLayer.lastError();
        FileLayer.remove(temp);
        if (rule == FileKeepTarget && FileLayer.isTaken(error))
            return Result(FileTargetTaken, FileNameTaken, error, path);
        return Result(-2, FileNotCreated, error, path);
    }
    return Result(0, FileNoFailure, 0, path);
}
