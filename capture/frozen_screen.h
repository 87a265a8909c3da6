// The copy of the screen taken as the overlay opens: what the overlay shows and what the grab reads.
#ifndef PICTROVE_FROZEN_SCREEN_H
#define PICTROVE_FROZEN_SCREEN_H

#include <windows.h>

// A memory context holding a screen-compatible bitmap of ScreenWidth x ScreenHeight; 0 when none.
extern HDC FrozenScreenDC;

// Copies the whole screen into FrozenScreenDC (replacing an older copy). Returns false when the
// memory context or the bitmap cannot be made; the overlay then shows and grabs nothing.
bool FreezeScreen(int width, int height);

// Releases the copy; harmless when there is none.
void ReleaseFrozenScreen();

#endif
