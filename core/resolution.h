// The screen size of the last capture and the bitmap resolution derived from the configured monitor size.
#ifndef PICTROVE_RESOLUTION_H
#define PICTROVE_RESOLUTION_H

#include <cstdint>

// Screen size in pixels, taken each time the capture overlay opens; 0 before the first capture.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

// pixels * 100 / centimetres, divided in floating point and truncated toward zero. A size that is not
// positive, or a quotient that an int32 cannot hold, gives 0 (no resolution) instead of undefined results.
int32_t PixelsPerMetre(int32_t pixels, float centimetres);

// Both resolutions for the monitor row Settings.OptMon and the screen size above.
void CaptureResolution(int32_t* horizontal, int32_t* vertical);

// Stores CaptureResolution into the converted header (offsets 24 and 28); nothing without a capture.
void FillCaptureResolution();

#endif
