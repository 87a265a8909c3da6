// zlib's crc32 for the program's link: deflate refers to it for gzip streams only, which the
// program never writes, and zlib's own brings 8 KB of tables; the PNG chunks' routine serves.
#include <zlib.h>

#include "core/png_crc.h"

extern "C" uLong ZEXPORT crc32(uLong crc, const Bytef* buf, uInt len)
{
    return buf == Z_NULL ? 0 : PngCrc(static_cast<uint32_t>(crc), buf, len);
}
