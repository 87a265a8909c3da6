// Nearest-colour lookup cubes of the 4-bit and 8-bit palettes, filled once at start-up.
#ifndef PICTROVE_COLOR_CUBES_H
#define PICTROVE_COLOR_CUBES_H

#include <cstdint>

enum { Cube4BitSize = 512, Cube8BitSize = 4096 };

// Index (R >> 5) * 64 + (G >> 5) * 8 + (B >> 5); each cell holds an index into Palette16.
extern uint8_t Cube4Bit[Cube4BitSize];
// Index (R >> 4) * 256 + (G >> 4) * 16 + (B >> 4); each cell holds an index into Palette256.
extern uint8_t Cube8Bit[Cube8BitSize];

// Fills Cube4Bit, then Cube8Bit. Read-only afterwards.
void BuildColorCubes();

#endif
