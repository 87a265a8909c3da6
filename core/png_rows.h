// The rows of a converted image as PNG stores them: the layout read from the bitmap header, and each
// row read top-down, turned into PNG's byte order and filtered.
#ifndef PICTROVE_PNG_ROWS_H
#define PICTROVE_PNG_ROWS_H

#include <cstdint>

enum {
    PngColourGrey = 0,
    PngColourRgb = 2,
    PngColourIndexed = 3,
};

// The image as PNG describes it, read from the information header.
struct PngLayout {
    uint32_t width;
    uint32_t height;
    uint32_t bits;       // bits per pixel of the bitmap: 1, 4, 8 or 24
    uint8_t depth;       // PNG bit depth (8 for 24-bit RGB)
    uint8_t colourType;
    bool adaptive;       // a filter chosen per row; indexed rows stay unfiltered
    uint32_t entries;    // colour-table entries of the bitmap (0 for 24 bits)
    uint32_t rowBytes;   // bytes of one PNG row without its filter byte
    uint32_t span;       // bytes of one filtered row: the filter byte and the row
    uint32_t stride;     // bytes of one bitmap row, padded to 4
    uint32_t distance;   // bytes between a byte and the one to its left that the filters use
    int32_t xPerMetre;
    int32_t yPerMetre;
};

// Reads the 40-byte header and its colour table (see EncodePng); false for an image PNG cannot take
// this way: bits other than 1, 4, 8, 24, a size outside 1..65535, top-down rows or compression.
bool ReadPngLayout(const uint8_t* info, PngLayout* layout);

// Filters the rows of an image one after the other, from a given row on.
struct PngRows {
    uint8_t* block;   // the three rows below, in one block from ObtainPngMemory
    uint8_t* prior;   // the raw row above (zeros above the first row)
    uint8_t* row;     // the raw row being filtered
    uint8_t* out;     // its filtered form, filter byte first
};

// Prepares to filter from row `first` (counted from the top) on; false when memory ran out. The
// block is released with free() in any case.
bool StartPngRows(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t first);

// Filters row y, which must follow the row filtered before; the result holds layout.span bytes and
// stays valid until the next call. The filter depends only on this row and the one above.
const uint8_t* FilterNextPngRow(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t y);

#endif
