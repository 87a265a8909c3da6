// The clipboard's device-independent bitmap blocks: information header (the plain one or the fifth version's), colour table, pixel rows.
#ifndef PICTROVE_CLIPBOARD_BLOCK_H
#define PICTROVE_CLIPBOARD_BLOCK_H

#include <cstdint>

// The fifth version of the bitmap information header, as CF_DIBV5 carries it.
enum {
    V5HeaderSize = 124,
    V5OffsetRedMask = 40,     // four masks, unused for uncompressed rows
    V5OffsetColourSpace = 56,
    V5OffsetIntent = 108,
    V5ColourSpaceSrgb = 0x73524742,   // 'sRGB'
    V5IntentImages = 4,               // LCS_GM_IMAGES: perceptual
};

// 40 + palette + image bytes for a converted information header; the pixel rows are bottom-up
// and padded to 4 bytes, as the header's width, height and bits per pixel give them.
uint64_t ClipboardBlockSize(const uint8_t* info);

// Copies header with colour table, then the pixel rows directly after them, into block.
void FillClipboardBlock(const uint8_t* info, const uint8_t* pixels, uint8_t* block);

// The same with the 124-byte header: 124 + palette + image bytes.
uint64_t ClipboardV5BlockSize(const uint8_t* info);

// The converted header grown to the fifth version (its own fields as they are, the image size
// filled in, no masks, the sRGB colour space, the rendering intent for pictures), then the colour
// table and the pixel rows.
void FillClipboardV5Block(const uint8_t* info, const uint8_t* pixels, uint8_t* block);

#endif
