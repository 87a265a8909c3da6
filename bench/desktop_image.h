// A desktop-like picture for the PNG benchmark: flat window areas, anti-aliased text, gradients and a photo.
#ifndef PICTROVE_BENCH_DESKTOP_IMAGE_H
#define PICTROVE_BENCH_DESKTOP_IMAGE_H

#include <cstdint>

// Paints the picture into `pixels`, width x height pixels of blue, green, red, unused, TOP row first.
// The same size always gives the same bytes; the layout is meant for 1920 x 1080 and scales with it.
void PaintDesktopImage(uint8_t* pixels, int32_t width, int32_t height);

#endif
