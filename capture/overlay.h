// The capture overlay: opening and closing it, its window procedure, and the marks drawn on it.
#ifndef PICTROVE_OVERLAY_H
#define PICTROVE_OVERLAY_H

#include <windows.h>

#include "capture/selection.h"

extern HWND OverlayWindow;
// The overlay's whole-window context, taken when it is shown and released when it is destroyed.
extern HDC OverlayDC;

// Closes an open overlay (the capture is cancelled); otherwise opens a new one in front, with the
// keyboard. The capture in the buffer stays until a new grab is stored: a capture that ends without
// one (cancelled, nothing to grab, no memory) leaves it as it was, and shows the main window again
// when mainWindowWasShown says it was showing before.
void ToggleCaptureOverlay(bool mainWindowWasShown);

LRESULT CALLBACK CaptureOverlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Recomputes Selection from DragRect and inverts its dotted frame on the overlay.
void DrawSelectionFrame();
// Moves the dotted frame: erases the old one, sets DragRect, draws the new one.
void MoveSelection(int left, int top, int right, int bottom);
// Resets, erases or moves the Window-mode highlight; Show takes the window rectangle to frame.
void HighlightWindowRect(HighlightRequest request, CaptureRect rect = NoHighlight);

#endif
