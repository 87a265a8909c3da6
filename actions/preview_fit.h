// Where the Actions page's preview draws the capture inside its box.
#ifndef PICTROVE_PREVIEW_FIT_H
#define PICTROVE_PREVIEW_FIT_H

#include <cstdint>

struct PreviewPlacement {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Fits an image of imageWidth x imageHeight into a box of boxWidth x boxHeight, centred:
// images wider than 13:10 fill the box width, all others its height. Every value is
// truncated toward zero; the fixed ratio may overhang boxes of another shape slightly.
PreviewPlacement FitPreview(int32_t imageWidth, int32_t imageHeight, int32_t boxWidth, int32_t boxHeight);

#endif
