// The pictures the conversion benchmark converts: a desktop-like screen and noise.
#ifndef PICTROVE_BENCH_PICTURES_H
#define PICTROVE_BENCH_PICTURES_H

#include <cstdint>

enum { PictureDesktop = 0, PictureNoise = 1, PictureCount = 2 };

// "desktop" or "noise".
const char* PictureName(int32_t picture);

// Fills width x height pixels of blue, green, red, unused, top row first (screen order). The same
// arguments always give the same bytes.
void FillPicture(uint8_t* pixels, int32_t width, int32_t height, int32_t picture);

#endif
