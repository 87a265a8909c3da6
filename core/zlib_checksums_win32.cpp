// zlib's crc32 and adler32 for the program's link: deflate names them for the gzip and zlib
// wrappers only, which the program never writes (its PNG rows are raw deflate with checksums of
// its own), and zlib's own bring about 10 KB of tables and unrolled loops; the PNG checksums serve.
#include <zlib.h>

#include "core/png_checksums.h"

extern "C" uLong ZEXPORT crc32(uLong crc, const Bytef* buf, uInt len)
{
    return buf == Z_NULL ? 0 : PngCrc(static_cast<uint32_t>(crc), buf, len);
}

extern "C" uLong ZEXPORT adler32(uLong adler, const Bytef* buf, uInt len)
{
    return buf == Z_NULL ? 1 : PngAdler(static_cast<uint32_t>(adler), buf, len);
}
