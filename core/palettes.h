// The fixed palettes of the indexed colour modes and the generated grey palette.
#ifndef PICTROVE_PALETTES_H
#define PICTROVE_PALETTES_H

#include <cstdint>

struct PaletteColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

extern const PaletteColor Palette2[2];      // black, white
extern const PaletteColor Palette16[16];    // the VGA colours in their usual order
extern const PaletteColor Palette256[256];  // the static system colours around a fixed colour set

// Entry i of an n-entry grey palette: red = green = blue = i * (256 / n), kept in a byte.
PaletteColor GreyPaletteEntry(int32_t index, int32_t entries);

// Writes `count` entries as blue, green, red, 0 (the colour-table order of a bitmap).
void WritePaletteTable(uint8_t* table, const PaletteColor* colors, int32_t count);

// Writes an n-entry grey palette in the same layout.
void WriteGreyPaletteTable(uint8_t* table, int32_t entries);

#endif
