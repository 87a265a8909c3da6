// Little-endian byte access and the information-header layout, independent of the host's byte order.
#include "core/bitmap_header.h"

// Reads and writes integers byte by byte, lowest byte first, and builds the 40-byte information
// header from them. StoreInfoHeader and LoadInfoHeader mirror each other over the same offsets, so
// a field added to one must be added to the other. None of these functions checks its pointer or
// the block's length; the caller provides enough bytes.
void PutLE16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLE32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

uint16_t GetLE16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

uint32_t GetLE32(const uint8_t* at)
{
    // Each byte is widened to unsigned before the shift; as a signed int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// Touches only the 40 header bytes, so a palette behind them stays as it is. The fields are stored
// as given, without checks.
void StoreInfoHeader(uint8_t* block, const BitmapInfoHeader& header)
{
    PutLE32(block + InfoOffsetSize, header.size);
    PutLE32(block + InfoOffsetWidth, static_cast<uint32_t>(header.width));
    PutLE32(block + InfoOffsetHeight, static_cast<uint32_t>(header.height));
    PutLE16(block + InfoOffsetPlanes, header.planes);
    PutLE16(block + InfoOffsetBits, header.bits);
    PutLE32(block + InfoOffsetCompression, header.compression);
    PutLE32(block + InfoOffsetImageSize, header.imageSize);
    PutLE32(block + InfoOffsetXPelsPerMeter, static_cast<uint32_t>(header.xPelsPerMeter));
    PutLE32(block + InfoOffsetYPelsPerMeter, static_cast<uint32_t>(header.yPelsPerMeter));
    PutLE32(block + InfoOffsetColorsUsed, header.colorsUsed);
    PutLE32(block + InfoOffsetColorsImportant, header.colorsImportant);
}

BitmapInfoHeader LoadInfoHeader(const uint8_t* block)
{
    BitmapInfoHeader header;
    header.size = GetLE32(block + InfoOffsetSize);
    // The casts to unsigned and back keep the sign: -1 is stored as four 0xFF bytes and read as -1
    // again.
    header.width = static_cast<int32_t>(GetLE32(block + InfoOffsetWidth));
    header.height = static_cast<int32_t>(GetLE32(block + InfoOffsetHeight));
    header.planes = GetLE16(block + InfoOffsetPlanes);
    header.bits = GetLE16(block + InfoOffsetBits);
    header.compression = GetLE32(block + InfoOffsetCompression);
    header.imageSize = GetLE32(block + InfoOffsetImageSize);
    header.xPelsPerMeter = static_cast<int32_t>(GetLE32(block + InfoOffsetXPelsPerMeter));
    header.yPelsPerMeter = static_cast<int32_t>(GetLE32(block + InfoOffsetYPelsPerMeter));
    header.colorsUsed = GetLE32(block + InfoOffsetColorsUsed);
    header.colorsImportant = GetLE32(block + InfoOffsetColorsImportant);
    return header;
}

uint32_t RowStride(int32_t width, int32_t bits)
{
    // Adding 31 rounds up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, 151 / 32 is 4,
    // so the row takes 16 bytes.
    return ((static_cast<uint32_t>(width) * static_cast<uint32_t>(bits) + 31) / 32) * 4;
}
