// The capture overlay: opening and closing it, its window procedure, and the marks drawn on it.
#ifndef PICTROVE_OVERLAY_H
#define PICTROVE_OVERLAY_H

#include <windows.h>

#include "capture/selection.h"

extern HWND OverlayWindow;
// The overlay's whole-window context, taken when it is shown and released when it is destroyed.
extern HDC OverlayDC;

// Closes an open overlay (the capture is cancelled); otherwise releases the capture and opens a new one.
void ToggleCaptureOverlay();

LRESULT CALLBACK CaptureOverlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Recomputes Selection from DragRect and inverts its dotted frame on the overlay.
void DrawSelectionFrame();
// Moves the dotted frame: erases the old one, sets DragRect, draws the new one.
void MoveSelection(int left, int top, int right, int bottom);
// Resets, erases or moves the Window-mode highlight; Show takes the window rectangle to frame.
void HighlightWindowRect(HighlightRequest request, CaptureRect rect = NoHighlight);

#endif
