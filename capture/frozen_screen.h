// The copy of the screen taken as the overlay opens: what the overlay shows and what the grab reads.
#ifndef PICTROVE_FROZEN_SCREEN_H
#define PICTROVE_FROZEN_SCREEN_H

#include <windows.h>

#include "capture/capture_failure.h"
#include "capture/overlay_scene.h"
#include "capture/selection.h"
#include "core/monitor_layout.h"

// A memory context holding the copy, a 32-bit bitmap of the frozen box's size; 0 when none. Its
// pixel (0, 0) is the box's top left corner.
extern HDC FrozenScreenDC;

// Copies a box of the screen (the whole virtual screen, in screen coordinates) into FrozenScreenDC,
// replacing an older copy. ScreenNoMemory when the memory context or the bitmap cannot be made,
// ScreenUnreadable when the screen itself cannot be read (no screen context, or the copy fails);
// the overlay then shows and grabs nothing.
FreezeResult FreezeScreen(const ScreenBox& box);

// Makes the copy black wherever no monitor of layout lies: what the screen returns there is
// anything at all. Nothing to do on a single monitor.
void BlackenFrozenOutside(const MonitorLayout& layout);

// Bits per pixel of the screen the copy was taken from; 0 when there is none.
int FrozenScreenBits();

// Copies an area of the copy into pixels in the capture's source format, which header describes: 32
// bits, bottom-up, the area's width and height (the capture buffer's source blocks). False, and
// nothing read, for an area not inside the copy or any other format.
bool ReadFrozenArea(CaptureBar area, void* pixels, BITMAPINFO* header);

// The copy's pixels for the overlay's drawing (bottom-up); false when there is none.
bool FrozenScreenImage(PixelImage* image);

// The copy's own pixels for a capture of all of it: when area is the whole copy, its pixels (the
// capture's source format: 32 bits, bottom-up, the copy's size) are handed over instead of copied;
// the copy stays on show until ReleaseFrozenScreen, and the pixels live on until
// ReleaseHandedPixels is called with them. Null for any other area, and when none can be handed.
unsigned char* HandOverFrozenPixels(CaptureBar area);

// Releases pixels handed over (the capture buffer's release procedure for them).
void ReleaseHandedPixels(unsigned char* pixels);

// Releases the copy; harmless when there is none. Pixels handed over stay until they are released.
void ReleaseFrozenScreen();

#endif
