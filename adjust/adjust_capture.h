// What the adjust dialog and its opener do to the capture: crop, colour depth, and keeping or undoing the result.
#ifndef PICTROVE_ADJUST_CAPTURE_H
#define PICTROVE_ADJUST_CAPTURE_H

#include <cstdint>

// Rebuilds the converted image for this region and mode. When the rebuild fails for lack of
// memory, the previous region and mode are rebuilt, so the dialog keeps a picture where it can.
// Returns ConvertCapture's result for the requested region and mode.
int32_t ConvertOrKeep(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode);

// Narrows the current region to crop (left, top, right, bottom, in converted-image pixels) in
// the current mode. 1 when there is no converted image (nothing done).
int32_t CropCapture(const int32_t crop[4]);

// Converts the current region to another mode; also rebuilds a missing converted image while the
// grabbed image is still there. 1 when there is no grabbed image.
int32_t ChangeCaptureMode(int32_t mode);

// True when crop covers the whole converted image, so "OK" has nothing to apply.
bool CropIsWholeImage(const int32_t crop[4], int32_t width, int32_t height);

// The opener's handling of the dialog's result: 1 keeps the current region and mode as the
// committed ones and marks the capture unsaved; anything else returns to the committed ones.
void SettleAdjustResult(int32_t result);

// Width and height of the converted image; 0 when there is none.
int32_t ConvertedWidth();
int32_t ConvertedHeight();

#endif
