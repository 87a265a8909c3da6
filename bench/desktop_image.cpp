// Paints the benchmark's desktop: a gradient background with icons, a taskbar, a text editor, a
// dialog with controls and a colour bar, and a photo viewer whose picture is smooth noise with grain.
#include "bench/desktop_image.h"

#include <algorithm>
#include <cmath>

namespace {

struct Canvas {
    uint8_t* pixels;
    int32_t width;
    int32_t height;
};

struct Colour {
    int red, green, blue;
};

uint32_t Hash(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

void Put(Canvas& c, int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height)
        return;
    uint8_t* p = c.pixels + (size_t(y) * c.width + x) * 4;
    p[0] = uint8_t(std::clamp(colour.blue, 0, 255));
    p[1] = uint8_t(std::clamp(colour.green, 0, 255));
    p[2] = uint8_t(std::clamp(colour.red, 0, 255));
    p[3] = 0;
}

Colour Get(const Canvas& c, int x, int y)
{
    const uint8_t* p = c.pixels + (size_t(y) * c.width + x) * 4;
    return {p[2], p[1], p[0]};
}

Colour Mix(Colour a, Colour b, double t)
{
    return {int(a.red + (b.red - a.red) * t), int(a.green + (b.green - a.green) * t),
            int(a.blue + (b.blue - a.blue) * t)};
}

void Fill(Canvas& c, int x0, int y0, int w, int h, Colour colour)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            Put(c, x, y, colour);
}

// The raised or sunken edge of classic controls.
void Bevel(Canvas& c, int x0, int y0, int w, int h, bool raised)
{
    Colour light = raised ? Colour{255, 255, 255} : Colour{128, 128, 128};
    Colour dark = raised ? Colour{128, 128, 128} : Colour{255, 255, 255};
    Fill(c, x0, y0, w, 1, light);
    Fill(c, x0, y0, 1, h, light);
    Fill(c, x0, y0 + h - 1, w, 1, dark);
    Fill(c, x0 + w - 1, y0, 1, h, dark);
}

// One glyph of a made-up font: two or three strokes chosen by the character, drawn with grey
// edges by 4 x 4 supersampling, as anti-aliased screen text is.
const int GlyphWidth = 7;
const int GlyphHeight = 12;

void Glyph(Canvas& c, int x0, int y0, char ch, Colour ink, Colour paper)
{
    uint32_t h = Hash(uint32_t(uint8_t(ch)) * 2654435761u);
    for (int gy = 0; gy < GlyphHeight; ++gy)
        for (int gx = 0; gx < GlyphWidth; ++gx) {
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double x = gx + (sx + 0.5) / 4;
                    double y = gy + (sy + 0.5) / 4;
                    bool in = false;
                    if ((h & 1) && x >= 1 && x < 2.3 && y >= 3 && y < 11) in = true;        // left stem
                    if ((h & 2) && x >= 4.7 && x < 6 && y >= 3 && y < 11) in = true;        // right stem
                    if ((h & 4) && y >= 3 && y < 4.2 && x >= 1 && x < 6) in = true;         // top bar
                    if ((h & 8) && y >= 6.5 && y < 7.6 && x >= 1 && x < 6) in = true;       // middle bar
                    if ((h & 16) && y >= 9.8 && y < 11 && x >= 1 && x < 6) in = true;       // bottom bar
                    double r = std::hypot(x - 3.5, y - 7.5);
                    if ((h & 32) && r > 1.9 && r < 3.1) in = true;                          // bowl
                    if ((h & 64) && x >= 1 && x < 2.3 && y >= 0.5 && y < 3) in = true;      // ascender
                    if ((h & 7) == 0 && std::fabs((x - 1) - (y - 3) * 0.6) < 0.7 && y >= 3 && y < 11)
                        in = true;                                                          // diagonal
                    covered += in;
                }
            if (covered)
                Put(c, x0 + gx, y0 + gy, Mix(paper, ink, covered / 16.0));
        }
}

// Lines of words of varying length; returns nothing, stops at the box's bottom.
void Text(Canvas& c, int x0, int y0, int w, int h, uint32_t seed, Colour ink, Colour paper)
{
    uint32_t state = seed;
    for (int y = y0; y + GlyphHeight <= y0 + h; y += GlyphHeight + 4) {
        int x = x0;
        state = Hash(state);
        int lineEnd = x0 + w - int(state % (w / 3 + 1));
        while (x < lineEnd) {
            state = Hash(state);
            int letters = 2 + int(state % 9);
            if (x + letters * GlyphWidth > lineEnd)
                break;
            for (int i = 0; i < letters; ++i) {
                state = Hash(state);
                Glyph(c, x, y, char('a' + state % 26), ink, paper);
                x += GlyphWidth;
            }
            x += GlyphWidth / 2 + 1;
        }
    }
}

// A window: frame, caption with a gradient and its title, a menu bar, and a white client area.
void Window(Canvas& c, int x0, int y0, int w, int h, uint32_t seed)
{
    Fill(c, x0, y0, w, h, {212, 208, 200});
    Bevel(c, x0, y0, w, h, true);
    for (int x = x0 + 3; x < x0 + w - 3; ++x)
        Fill(c, x, y0 + 3, 1, 18, Mix({10, 36, 106}, {166, 202, 240}, double(x - x0) / w));
    Text(c, x0 + 8, y0 + 6, w / 3, GlyphHeight, seed, {255, 255, 255}, {10, 36, 106});
    for (int b = 0; b < 3; ++b) {
        Fill(c, x0 + w - 22 - b * 18, y0 + 5, 16, 14, {212, 208, 200});
        Bevel(c, x0 + w - 22 - b * 18, y0 + 5, 16, 14, true);
    }
    Text(c, x0 + 8, y0 + 25, w / 2, GlyphHeight, seed + 1, {0, 0, 0}, {212, 208, 200});
    Fill(c, x0 + 4, y0 + 42, w - 8, h - 46, {255, 255, 255});
    Bevel(c, x0 + 4, y0 + 42, w - 8, h - 46, false);
}

// Smooth value noise: bilinear between hashed lattice values, several octaves.
double Noise(double x, double y, uint32_t seed)
{
    double sum = 0, amplitude = 1, total = 0;
    for (int octave = 0; octave < 5; ++octave) {
        int ix = int(std::floor(x)), iy = int(std::floor(y));
        double fx = x - ix, fy = y - iy;
        auto at = [&](int px, int py) { return (Hash(uint32_t(px * 73856093) ^ uint32_t(py * 19349663) ^ seed) & 0xFFFF) / 65535.0; };
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
        double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
        sum += (top + (bottom - top) * fy) * amplitude;
        total += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
        seed = Hash(seed);
    }
    return sum / total;
}

// A landscape-like photograph: sky, hills and foliage from noise, with per-pixel grain.
void Photo(Canvas& c, int x0, int y0, int w, int h)
{
    uint32_t grain = 99;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double u = double(x) / w * 6, v = double(y) / h * 4;
            double horizon = 0.45 + 0.15 * Noise(u * 0.5, 0.3, 7);
            Colour colour;
            if (double(y) / h < horizon) {
                double cloud = Noise(u, v * 2, 11);
                colour = Mix(Mix({70, 120, 200}, {170, 200, 235}, double(y) / h / horizon), {245, 245, 245},
                             std::max(0.0, cloud - 0.5) * 1.6);
            } else {
                double leaf = Noise(u * 3, v * 3, 23);
                colour = Mix(Mix({40, 90, 30}, {150, 140, 60}, leaf), {60, 50, 30}, Noise(u * 8, v * 8, 31) * 0.5);
            }
            grain = Hash(grain);
            int g = int(grain % 9) - 4;
            Put(c, x0 + x, y0 + y, {colour.red + g, colour.green + g, colour.blue + g});
        }
}

// A 32 x 32 icon: a shaded disc or square in a colour of its own, with a dark outline.
void Icon(Canvas& c, int x0, int y0, uint32_t seed)
{
    uint32_t h = Hash(seed);
    Colour base = {int(h & 0xFF), int(h >> 8 & 0xFF), int(h >> 16 & 0xFF)};
    bool disc = h >> 24 & 1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = x - 15.5, dy = y - 15.5;
            double edge = disc ? std::hypot(dx, dy) / 14 : std::max(std::fabs(dx), std::fabs(dy)) / 13;
            if (edge > 1.05)
                continue;
            Colour colour = edge > 0.92 ? Colour{20, 20, 20} : Mix(base, {255, 255, 255}, std::max(0.0, -(dx + dy) / 40));
            Put(c, x0 + x, y0 + y, colour);
        }
}

}  // namespace

void PaintDesktopImage(uint8_t* pixels, int32_t width, int32_t height)
{
    Canvas c = {pixels, width, height};
    auto sx = [&](int x) { return x * width / 1920; };
    auto sy = [&](int y) { return y * height / 1080; };

    // Background: a diagonal gradient, with icons and their labels down the left.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put(c, x, y, Mix({0, 78, 152}, {58, 110, 165}, double(x + y) / (width + height)));
    for (int i = 0; i < 7; ++i) {
        Icon(c, sx(24), sy(20) + i * 90, uint32_t(i) + 1);
        Text(c, sx(10), sy(20) + i * 90 + 38, 64, GlyphHeight, uint32_t(i) * 31, {255, 255, 255},
             Get(c, sx(10), sy(20) + i * 90 + 38));
    }

    // A text editor full of text.
    Window(c, sx(140), sy(40), sx(900), sy(620), 5);
    Text(c, sx(140) + 12, sy(40) + 50, sx(900) - 30, sy(620) - 60, 1234, {0, 0, 0}, {255, 255, 255});

    // A photo viewer, overlapping the editor.
    Window(c, sx(860), sy(120), sx(980), sy(640), 9);
    Photo(c, sx(860) + 8, sy(120) + 46, sx(980) - 16, sy(640) - 54);

    // A dialog with buttons, check boxes, a colour bar and a little text.
    int dx = sx(300), dy = sy(600), dw = sx(620), dh = sy(380);
    Window(c, dx, dy, dw, dh, 77);
    Fill(c, dx + 5, dy + 43, dw - 10, dh - 48, {212, 208, 200});
    for (int x = 0; x < dw - 40; ++x) {
        double hue = double(x) / (dw - 40) * 6;
        int sector = int(hue);
        double f = hue - sector;
        Colour colours[7] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0}};
        Colour colour = Mix(colours[sector % 6], colours[sector % 6 + 1], f);
        for (int y = 0; y < 40; ++y)
            Put(c, dx + 20 + x, dy + 60 + y, Mix(colour, {255, 255, 255}, y / 60.0));
    }
    for (int i = 0; i < 4; ++i) {
        Fill(c, dx + 20, dy + 120 + i * 24, 13, 13, {255, 255, 255});
        Bevel(c, dx + 20, dy + 120 + i * 24, 13, 13, false);
        Text(c, dx + 40, dy + 120 + i * 24, dw / 2, GlyphHeight, 500 + uint32_t(i), {0, 0, 0}, {212, 208, 200});
    }
    for (int i = 0; i < 3; ++i) {
        Fill(c, dx + dw - 100 * (i + 1), dy + dh - 40, 86, 26, {212, 208, 200});
        Bevel(c, dx + dw - 100 * (i + 1), dy + dh - 40, 86, 26, true);
        Text(c, dx + dw - 100 * (i + 1) + 12, dy + dh - 33, 60, GlyphHeight, 900 + uint32_t(i), {0, 0, 0}, {212, 208, 200});
    }

    // The taskbar with its buttons and clock.
    int ty = height - sy(30);
    Fill(c, 0, ty, width, height - ty, {212, 208, 200});
    Fill(c, 0, ty, width, 1, {255, 255, 255});
    for (int i = 0; i < 5; ++i) {
        Bevel(c, 4 + i * sx(160), ty + 3, sx(154), height - ty - 6, i != 1);
        Text(c, 12 + i * sx(160), ty + 8, sx(120), GlyphHeight, 3000 + uint32_t(i), {0, 0, 0}, {212, 208, 200});
    }
    Bevel(c, width - sx(90), ty + 3, sx(86), height - ty - 6, false);
}
