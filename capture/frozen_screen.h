// The copy of the screen taken as the overlay opens: what the overlay shows and what the grab reads.
#ifndef PICTROVE_FROZEN_SCREEN_H
#define PICTROVE_FROZEN_SCREEN_H

#include <windows.h>

#include "capture/selection.h"

// A memory context holding a screen-compatible bitmap of ScreenWidth x ScreenHeight; 0 when none.
extern HDC FrozenScreenDC;

// Copies the whole screen into FrozenScreenDC (replacing an older copy). Returns false when the
// memory context or the bitmap cannot be made; the overlay then shows and grabs nothing.
bool FreezeScreen(int width, int height);

// Bits per pixel of the copy, which are the screen's; 0 when there is none.
int FrozenScreenBits();

// Reads an area of the copy (inside it) into pixels in the format that header describes, as
// GetDIBits takes it: header and pixels are the capture buffer's source blocks.
bool ReadFrozenArea(CaptureBar area, void* pixels, BITMAPINFO* header);

// Releases the copy; harmless when there is none.
void ReleaseFrozenScreen();

#endif
