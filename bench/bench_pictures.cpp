// The conversion benchmark's pictures: the desktop of bench/desktop_image.cpp, and noise, where every
// pixel is a random colour and no two neighbours share a cube cell but by chance.
#include "bench/bench_pictures.h"

#include <cstddef>

#include "bench/desktop_image.h"

const char* PictureName(int32_t picture)
{
    return picture == PictureNoise ? "noise" : "desktop";
}

void FillPicture(uint8_t* pixels, int32_t width, int32_t height, int32_t picture)
{
    if (picture != PictureNoise) {
        PaintDesktopImage(pixels, width, height);
        return;
    }
    uint32_t state = 20240607u;   // xorshift: every bit of the word is as random as the others
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i, pixels += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        pixels[0] = uint8_t(state);
        pixels[1] = uint8_t(state >> 8);
        pixels[2] = uint8_t(state >> 16);
        pixels[3] = 0;
    }
}
