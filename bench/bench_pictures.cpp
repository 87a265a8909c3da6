// The benchmark pictures: a desktop with overlapping windows, text, icons, a photo and a taskbar over a
// gradient wallpaper, and noise, where every pixel is a random colour.
#include "bench/bench_pictures.h"

#include <cstddef>

namespace {

struct Canvas {
    uint8_t* pixels;
    int32_t width, height;
};

uint32_t Hash(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void Put(const Canvas& c, int32_t x, int32_t y, uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height)
        return;
    uint8_t* p = c.pixels + (size_t(y) * size_t(c.width) + size_t(x)) * 4;
    p[0] = uint8_t(rgb);
    p[1] = uint8_t(rgb >> 8);
    p[2] = uint8_t(rgb >> 16);
    p[3] = 0;
}

uint32_t Rgb(int32_t r, int32_t g, int32_t b)
{
    auto clamp = [](int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

void Fill(const Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb)
{
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            Put(c, x, y, rgb);
}

// Lines of words in dark glyphs with grey edges, as unsmoothed screen text looks.
void Text(const Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t seed)
{
    for (int32_t line = y0 + 4; line + 14 <= y1; line += 18) {
        int32_t x = x0 + 6;
        int32_t lineEnd = x1 - 6 - int32_t(Hash(seed, uint32_t(line)) % uint32_t((x1 - x0) / 3 + 1));
        uint32_t word = 0;
        while (x + 8 <= lineEnd) {
            int32_t glyphs = 2 + int32_t(Hash(seed + word, uint32_t(line)) % 8);
            for (int32_t g = 0; g < glyphs && x + 8 <= lineEnd; ++g, x += 8)
                for (int32_t gy = 2; gy < 13; ++gy)
                    for (int32_t gx = 0; gx < 7; ++gx) {
                        uint32_t h = Hash(uint32_t(x + gx), uint32_t(line + gy) ^ seed);
                        if (h % 100 < 30)
                            Put(c, x + gx, line + gy, h & 0x100 ? Rgb(0, 0, 0) : Rgb(96, 96, 96));
                    }
            x += 5;
            ++word;
        }
    }
}

// A title bar with a horizontal gradient, a menu strip, and a white client area with text.
void Window(const Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t seed, bool photo)
{
    Fill(c, x0, y0, x1, y1, Rgb(100, 100, 100));   // one-pixel frame
    for (int32_t y = y0 + 1; y < y0 + 31; ++y)
        for (int32_t x = x0 + 1; x < x1 - 1; ++x)
            Put(c, x, y, Rgb(10 + 60 * (x - x0) / (x1 - x0), 36 + 100 * (x - x0) / (x1 - x0), 106 + 120 * (x - x0) / (x1 - x0)));
    Fill(c, x0 + 1, y0 + 31, x1 - 1, y0 + 53, Rgb(240, 240, 240));
    Text(c, x0 + 1, y0 + 31, x0 + (x1 - x0) / 2, y0 + 53, seed + 1);
    Fill(c, x0 + 1, y0 + 53, x1 - 1, y1 - 1, Rgb(255, 255, 255));
    int32_t textEnd = photo ? x0 + (x1 - x0) / 2 : x1 - 1;
    Text(c, x0 + 1, y0 + 53, textEnd, y1 - 1, seed);
    // Icons: 32 x 32 squares of 4 x 4 blocks.
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                uint32_t h = Hash(seed + uint32_t(i), uint32_t(y / 4 * 8 + x / 4));
                Put(c, x1 - 44 - x, y0 + 64 + i * 40 + y, h & 0xFFFFFF);
            }
    if (photo)
        for (int32_t y = y0 + 70; y < y1 - 20; ++y)
            for (int32_t x = textEnd + 10; x < x1 - 60; ++x) {
                uint32_t n = Hash(uint32_t(x), uint32_t(y));
                int32_t d = int32_t(n % 33) - 16;
                Put(c, x, y, Rgb(90 + (x - textEnd) / 6 + d, 140 - (y - y0) / 8 + d, 60 + (x + y) % 97 + d));
            }
}

void Desktop(const Canvas& c)
{
    const int32_t w = c.width;
    const int32_t h = c.height;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            Put(c, x, y, Rgb(20 + 60 * (x + y) / (w + h), 70 + 80 * x / w, 120 + 110 * y / h));
    Window(c, w * 5 / 100, h * 5 / 100, w * 55 / 100, h * 60 / 100, 11, false);
    Window(c, w * 40 / 100, h * 20 / 100, w * 95 / 100, h * 85 / 100, 23, true);
    Window(c, w * 10 / 100, h * 62 / 100, w * 45 / 100, h * 92 / 100, 37, false);
    // The taskbar, with buttons.
    Fill(c, 0, h - 48, w, h, Rgb(32, 32, 32));
    for (int32_t i = 0; i < 10; ++i) {
        Fill(c, 60 + i * 64, h - 44, 60 + i * 64 + 56, h - 4, Rgb(60, 60, 60));
        Fill(c, 72 + i * 64, h - 36, 72 + i * 64 + 32, h - 12, Hash(uint32_t(i), 5) & 0xFFFFFF);
    }
}

}  // namespace

const char* PictureName(int32_t picture)
{
    return picture == PictureNoise ? "noise" : "desktop";
}

void FillPicture(uint8_t* pixels, int32_t width, int32_t height, int32_t picture)
{
    const Canvas canvas = {pixels, width, height};
    if (picture == PictureNoise) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                Put(canvas, x, y, Hash(uint32_t(x), uint32_t(y)) & 0xFFFFFF);
        return;
    }
    Desktop(canvas);
}
