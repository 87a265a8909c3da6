// The output-file layer on POSIX systems, for the host build and its tests.
#include "core/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Failure = 0;

bool Fail()
{
    Failure = errno;
    return false;
}

// Descriptors are carried as descriptor + 1 so that descriptor 0 is not mistaken for "not opened".
int Descriptor(OutputFile file)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(file) - 1);
}

OutputFile PosixCreateTemp(const char* folder, char* temp, uint32_t size)
{
    size_t length = std::strlen(folder);
    const char* separator = length > 0 && (folder[length - 1] == '/' || folder[length - 1] == '\\') ? "" : "/";
    int written = std::snprintf(temp, size, "%s%sptvXXXXXX.tmp", folder, separator);
    if (written < 0 || static_cast<uint32_t>(written) >= size) {
        Failure = ENAMETOOLONG;
        return nullptr;
    }
    int fd = mkstemps(temp, 4);
    if (fd < 0) {
        Fail();
        return nullptr;
    }
    // mkstemps makes the file private; the finished file is an ordinary one.
    fchmod(fd, 0644);
    return reinterpret_cast<OutputFile>(static_cast<intptr_t>(fd) + 1);
}

bool PosixOnDisk(OutputFile file)
{
    struct stat info;
    return fstat(Descriptor(file), &info) == 0 && S_ISREG(info.st_mode);
}

uint32_t PosixWrite(OutputFile file, const void* bytes, uint32_t count)
{
    const char* at = static_cast<const char*>(bytes);
    uint32_t done = 0;
    // write() may stop early on large blocks; only an error or no progress ends the block.
    while (done < count) {
        ssize_t n = write(Descriptor(file), at + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail();
        if (n == 0)
            Failure = ENOSPC;
        if (n <= 0)
            break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

bool PosixFlush(OutputFile file)
{
    return fsync(Descriptor(file)) == 0 || Fail();
}

void PosixClose(OutputFile file)
{
    close(Descriptor(file));
}

bool PosixMove(const char* from, const char* to, bool replace)
{
    if (replace)
        return rename(from, to) == 0 || Fail();
    // A new link fails when the name is taken, so no file that appeared meanwhile is replaced.
    if (link(from, to) != 0)
        return Fail();
    unlink(from);
    return true;
}

void PosixRemove(const char* path)
{
    unlink(path);
}

uint32_t PosixLastError()
{
    return static_cast<uint32_t>(Failure);
}

bool PosixIsTaken(uint32_t code)
{
    return code == EEXIST;
}


bool PosixReadOnly(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

}  // namespace

FileLayerRecord FileLayer = {PosixCreateTemp, PosixOnDisk, PosixWrite, PosixFlush, PosixClose,
                             PosixMove, PosixRemove, PosixLastError, PosixIsTaken, PosixReadOnly};
