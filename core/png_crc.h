// The CRC-32 of PNG chunks (the polynomial of ISO 3309, as zlib's crc32 computes it).
#ifndef PICTROVE_PNG_CRC_H
#define PICTROVE_PNG_CRC_H

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to start) over `count` bytes.
uint32_t PngCrc(uint32_t crc, const uint8_t* bytes, size_t count);

#endif
