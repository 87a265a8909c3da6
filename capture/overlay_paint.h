// The overlay's picture on the screen: a back buffer drawn from the capture state, of which only
// what changed is drawn again and copied to the window.
#ifndef PICTROVE_OVERLAY_PAINT_H
#define PICTROVE_OVERLAY_PAINT_H

#include <windows.h>

// The pointer as the overlay last saw it, in overlay coordinates; the magnifier and the readout follow it.
extern POINT OverlayPointer;

// Makes the back buffer and the label and hint pictures for a screen of width x height, and draws
// the whole picture. False when there is no memory for them: the overlay then shows the frozen
// screen alone, without marks.
bool CreateOverlayPicture(int width, int height);
void ReleaseOverlayPicture();

// Draws again what the capture state changed since the last call and copies it onto dc.
void RefreshOverlayPicture(HDC dc);

// Copies the area from the back buffer (or the frozen screen without one) onto dc, for WM_PAINT.
void PaintOverlayPicture(HDC dc, const RECT& area);

#endif
