// The clipboard's device-independent bitmap block: information header, colour table, pixel rows.
#ifndef PICTROVE_CLIPBOARD_BLOCK_H
#define PICTROVE_CLIPBOARD_BLOCK_H

#include <cstdint>

// 40 + palette + image bytes for a converted information header; the pixel rows are bottom-up
// and padded to 4 bytes, as the header's width, height and bits per pixel give them.
uint64_t ClipboardBlockSize(const uint8_t* info);

// Copies header with colour table, then the pixel rows directly after them, into block.
void FillClipboardBlock(const uint8_t* info, const uint8_t* pixels, uint8_t* block);

#endif
