// A full-screen window showing a known picture, so the benchmark grabs screen-like content it can check.
#ifndef PICTROVE_BENCH_SCREEN_PATTERN_H
#define PICTROVE_BENCH_SCREEN_PATTERN_H

#include <cstdint>

// The pattern's colour at a screen pixel: blue, green, red in the low three bytes.
uint32_t PatternPixel(int x, int y, int width, int height);

// Opens a topmost window over the whole screen that paints the pattern, and waits until it is on
// view. Returns false when the window cannot be made.
bool ShowScreenPattern(int width, int height);

void CloseScreenPattern();

// Whether the capture buffer's source image is the pattern, checked on a grid of pixels.
bool SourceShowsPattern(int width, int height);

#endif
