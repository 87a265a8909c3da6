// The tab strip's pictures at the display's scale: a strip of square pictures on a key colour, resampled with alpha.
#ifndef PICTROVE_TAB_PICTURES_H
#define PICTROVE_TAB_PICTURES_H

#include <cstdint>

// Pixels are 0xAARRGGBB words, rows top-down. `from` holds `count` pictures of fromSize x
// fromSize side by side on the background colour `key` (alpha ignored); `to` receives them at
// size x size, side by side, premultiplied, the background transparent. Each output pixel is the
// mean of 4 x 4 points spread over the source area it covers, so a size equal to fromSize copies
// every pixel as it is.
void ScalePictureStrip(const uint32_t* from, int fromSize, int count, uint32_t key, uint32_t* to, int size);

#endif
