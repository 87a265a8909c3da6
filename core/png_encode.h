// Encoding a converted image (a device-independent bitmap in memory) as the bytes of a PNG file.
#ifndef PICTROVE_PNG_ENCODE_H
#define PICTROVE_PNG_ENCODE_H

#include <cstddef>
#include <cstdint>

// A finished PNG file in memory; the block comes from ObtainPngMemory and is released with free().
struct PngBlock {
    uint8_t* bytes;
    uint32_t size;
};

// Every block the encoder uses (output, rows, zlib's state) comes from here and is released with
// free(); it is called from the encoder's worker threads too. Tests replace it to make a chosen
// request fail; the default is malloc.
extern void* (*ObtainPngMemory)(size_t bytes);
void* DefaultObtainPngMemory(size_t bytes);

// The filtered bytes of one band of rows (a band holds at least one row). Tests and the fuzzer make
// it small to get many bands out of a small image; 0 reads as 1, more than the default as the default.
enum { DefaultPngBandBytes = 1 << 19 };
extern uint32_t PngBandBytes;

// Encodes the image that `info` describes: a 40-byte information header (1, 4, 8 or 24 bits, width
// and height 1..65535, positive height: rows bottom-up) followed by its colour table of 2, 16 or 256
// entries (blue, green, red, 0); `pixels` holds the rows, each padded to 4 bytes. 1, 4 and 8 bits
// become indexed colour of the same depth with the table's entries that the pixels use, in their
// order; 8 bits with the grey ramp (entry i = i, i, i) become greyscale; 24 bits RGB, however few
// its colours (the user chose true colour).
// pHYs carries the header's resolution when both values are positive.
// Rows are deflated in bands through TaskLayer, side by side where there are several processors,
// each band's output one IDAT chunk; the bytes do not depend on how many threads ran. 0 when done (*png holds the file); -1 when
// memory ran out; -2 when the header describes no such image. Nothing is left allocated on
// failure, and the input is never changed.
int32_t EncodePng(const uint8_t* info, const uint8_t* pixels, PngBlock* png);

// The deflate level EncodePng uses: on one thread no slower than libpng at its level 6, and no
// larger than its files or ImageMagick's (docs/benchmarks.md). EncodePngAtLevel takes any zlib level 0..9 with zlib's
// own search at that level, for the benchmark that chose it; a level outside gives -2.
enum { PngDeflateLevel = 6 };
int32_t EncodePngAtLevel(const uint8_t* info, const uint8_t* pixels, int32_t level, PngBlock* png);

#endif
