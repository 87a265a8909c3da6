// The rows of a converted image as PNG stores them: the layout and palette read from the bitmap, and
// each row read top-down, turned into PNG's byte order and filtered.
#ifndef PICTROVE_PNG_ROWS_H
#define PICTROVE_PNG_ROWS_H

#include <cstdint>

enum {
    PngColourGrey = 0,
    PngColourRgb = 2,
    PngColourIndexed = 3,
};

// The image as PNG describes it, read from the information header, its colour table and its pixels.
struct PngLayout {
    uint32_t width;
    uint32_t height;
    uint32_t bits;       // bits per pixel of the bitmap: 1, 4, 8 or 24
    uint8_t depth;       // PNG bit depth (8 for 24-bit RGB)
    uint8_t colourType;
    bool adaptive;       // a filter chosen per row; indexed rows stay unfiltered
    uint32_t entries;    // PLTE entries: the colours the image uses (0 without PLTE)
    uint8_t palette[256 * 3];   // PLTE: red, green, blue per entry
    uint8_t byteMap[256];       // 1, 4 and 8 bits: each bitmap byte with its indices turned into PLTE's
    bool mapped;         // the byte map changes some byte (else the indices are PLTE's already)
    uint32_t rowBytes;   // bytes of one PNG row without its filter byte
    uint32_t span;       // bytes of one filtered row: the filter byte and the row
    uint32_t stride;     // bytes of one bitmap row, padded to 4
    uint32_t distance;   // bytes between a byte and the one to its left that the filters use
    int32_t xPerMetre;
    int32_t yPerMetre;
};

// Reads the 40-byte header, its colour table (see EncodePng) and the pixels: the palette keeps only
// the entries the pixels use, in their order. False for an image PNG cannot take this way:
// bits other than 1, 4, 8, 24, a size outside 1..65535, top-down rows or compression.
bool ReadPngLayout(const uint8_t* info, const uint8_t* pixels, PngLayout* layout);

// Filters the rows of an image one after the other, from a given row on.
struct PngRows {
    uint8_t* block;   // the rows below, in one block from ObtainPngMemory
    uint8_t* prior;   // the raw row above (zeros above the first row)
    uint8_t* row;     // the raw row being filtered
    uint8_t* out;     // the five filtered forms, filter byte first, one span apart
    bool outHoldsRow; // indexed rows: out holds the row read before, unfiltered
};

// Prepares to filter from row `first` (counted from the top) on; false when memory ran out. The
// block is released with free() in any case.
bool StartPngRows(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t first);

// Filters row y, which must follow the row filtered before; the result holds layout.span bytes and
// stays valid until the next call. The filter depends only on this row and the one above: the one
// whose output has the smallest sum of magnitudes, the lower type on a tie.
const uint8_t* FilterNextPngRow(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t y);

#endif
