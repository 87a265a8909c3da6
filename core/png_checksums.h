// The checksums of a PNG file: the chunks' CRC-32 (the polynomial of ISO 3309, as zlib's crc32) and
// the Adler-32 that ends the zlib stream of the rows.
#ifndef PICTROVE_PNG_CHECKSUMS_H
#define PICTROVE_PNG_CHECKSUMS_H

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to start) over `count` bytes.
uint32_t PngCrc(uint32_t crc, const uint8_t* bytes, size_t count);

// Continues `adler` (1 to start) over `count` bytes.
uint32_t PngAdler(uint32_t adler, const uint8_t* bytes, size_t count);

// The Adler-32 of two runs of bytes one after the other, from each run's own (the second `second`
// bytes long).
uint32_t PngAdlerJoined(uint32_t first, uint32_t secondAdler, uint64_t second);

#endif
