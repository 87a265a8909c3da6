// The screen size of the last capture and the bitmap resolution derived from the configured monitor size.
#ifndef PICTROVE_RESOLUTION_H
#define PICTROVE_RESOLUTION_H

#include <cstdint>

#include "core/monitor_layout.h"

// The size in pixels of the monitor the capture was taken on; 0 before the first capture.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;
// That monitor's visible size in millimetres where Windows reported one for a monitor other than
// the primary; 0 where the Options page's monitor size describes it.
extern int32_t ScreenWidthMm;
extern int32_t ScreenHeightMm;

// What a monitor contributes to the two pairs above: its pixels, and its reported size, which only
// a monitor other than the primary with a size of 1 mm to 10 m each way keeps.
void ScreenGeometryOf(const MonitorInfo& monitor, int32_t* width, int32_t* height, int32_t* widthMm,
                      int32_t* heightMm);

// The visible size of the capture's monitor: the reported one, or else that of monitor row `row`.
void CaptureMonitorSize(int32_t row, float* width, float* height);

// pixels * 100 / centimetres, divided in floating point and truncated toward zero. A size that is not
// positive, or a quotient that an int32 cannot hold, gives 0 (no resolution) instead of undefined results.
int32_t PixelsPerMetre(int32_t pixels, float centimetres);

// Both resolutions for the capture's monitor: its pixels over its reported millimetres (exact), or
// else over the size of the monitor row Settings.OptMon.
void CaptureResolution(int32_t* horizontal, int32_t* vertical);

// Stores CaptureResolution into the converted header (offsets 24 and 28); nothing without a capture.
void FillCaptureResolution();

#endif
