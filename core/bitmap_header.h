// The 40-byte bitmap information header as a little-endian byte layout, and its readers and writers.
#ifndef PICTROVE_BITMAP_HEADER_H
#define PICTROVE_BITMAP_HEADER_H

#include <cstdint>

enum {
    InfoHeaderSize = 40,
    FileHeaderSize = 14,
    // Byte offsets of the fields inside the information header.
    InfoOffsetSize = 0,
    InfoOffsetWidth = 4,
    InfoOffsetHeight = 8,
    InfoOffsetPlanes = 12,
    InfoOffsetBits = 14,
    InfoOffsetCompression = 16,
    InfoOffsetImageSize = 20,
    InfoOffsetXPelsPerMeter = 24,
    InfoOffsetYPelsPerMeter = 28,
    InfoOffsetColorsUsed = 32,
    InfoOffsetColorsImportant = 36
};

// The header's fields in host order; StoreInfoHeader lays them out byte by byte.
struct BitmapInfoHeader {
    uint32_t size;
    int32_t  width;
    int32_t  height;          // positive: rows bottom-up
    uint16_t planes;
    uint16_t bits;
    uint32_t compression;
    uint32_t imageSize;
    int32_t  xPelsPerMeter;
    int32_t  yPelsPerMeter;
    uint32_t colorsUsed;
    uint32_t colorsImportant;
};

void PutLE16(uint8_t* at, uint16_t value);
void PutLE32(uint8_t* at, uint32_t value);
uint16_t GetLE16(const uint8_t* at);
uint32_t GetLE32(const uint8_t* at);

void StoreInfoHeader(uint8_t* block, const BitmapInfoHeader& header);
BitmapInfoHeader LoadInfoHeader(const uint8_t* block);

// Bytes of one row padded to 4 bytes: ((width * bits + 31) / 32) * 4.
uint32_t RowStride(int32_t width, int32_t bits);

#endif
