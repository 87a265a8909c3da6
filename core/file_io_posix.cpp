// The output-file layer on POSIX systems, for the host build and its tests.
#include "core/file_io.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

// Descriptors are carried as descriptor + 1 so that descriptor 0 is not mistaken for "not opened".
static OutputFile PosixCreate(const char* path)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return nullptr;
    return reinterpret_cast<OutputFile>(static_cast<intptr_t>(fd) + 1);
}

static uint32_t PosixWrite(OutputFile file, const void* bytes, uint32_t count)
{
    int fd = static_cast<int>(reinterpret_cast<intptr_t>(file) - 1);
    const char* at = static_cast<const char*>(bytes);
    uint32_t done = 0;
    // write() may stop early on large blocks; only an error or no progress ends the block.
    while (done < count) {
        ssize_t n = write(fd, at + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

static void PosixClose(OutputFile file)
{
    close(static_cast<int>(reinterpret_cast<intptr_t>(file) - 1));
}

FileLayerRecord FileLayer = {PosixCreate, PosixWrite, PosixClose};
