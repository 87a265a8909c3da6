// Builds the lookup cubes: each cell gets the palette entry nearest to the cell's sample colour.
#include "core/color_cubes.h"
#include "core/palettes.h"

uint8_t Cube4Bit[Cube4BitSize];
uint8_t Cube8Bit[Cube8BitSize];

// Lowest index wins a tie, because only a strictly smaller distance replaces the best.
static uint8_t NearestEntry(int32_t red, int32_t green, int32_t blue,
                            const PaletteColor* palette, int32_t count, int32_t startDistance)
{
    int32_t bestDistance = startDistance;
    int32_t bestIndex = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t dr = red - palette[i].red;
        int32_t dg = green - palette[i].green;
        int32_t db = blue - palette[i].blue;
        int32_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = i;
        }
    }
    return static_cast<uint8_t>(bestIndex);
}

void BuildColorCubes()
{
    // Cube4Bit samples each cell at its lowest corner.
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t g = 0; g < 8; ++g)
            for (int32_t b = 0; b < 8; ++b)
                Cube4Bit[r * 64 + g * 8 + b] =
                    NearestEntry(r * 32, g * 32, b * 32, Palette16, 16, 65536);

    // Cube8Bit samples one step above each cell, so pure black lands on a dark grey.
    for (int32_t r = 0; r < 16; ++r)
        for (int32_t g = 0; g < 16; ++g)
            for (int32_t b = 0; b < 16; ++b)
                Cube8Bit[r * 256 + g * 16 + b] =
                    NearestEntry(r * 16 + 16, g * 16 + 16, b * 16 + 16, Palette256, 256, 196608);
}
