// The bitmap resolution of a capture, from the pixels of its screen and the visible size of the monitor.
#ifndef PICTROVE_RESOLUTION_H
#define PICTROVE_RESOLUTION_H

#include <cstdint>

// The visible size of the capture's screen (CaptureScreen, core/capture_life.h): the reported one,
// or else that of monitor row `row`.
void CaptureMonitorSize(int32_t row, float* width, float* height);

// pixels * 100 / centimetres, divided in floating point and truncated toward zero. A size that is not
// positive, or a quotient that an int32 cannot hold, gives 0 (no resolution) instead of undefined results.
int32_t PixelsPerMetre(int32_t pixels, float centimetres);

// Both resolutions for the capture's screen: its pixels over its reported millimetres (exact), or
// else over the size of the monitor row Settings.OptMon.
void CaptureResolution(int32_t* horizontal, int32_t* vertical);

// Stores CaptureResolution into the converted header (offsets 24 and 28); nothing without a capture.
void FillCaptureResolution();

#endif
