// The capture overlay: opening and closing it, and its window procedure.
#ifndef PICTROVE_OVERLAY_H
#define PICTROVE_OVERLAY_H

#include <windows.h>

extern HWND OverlayWindow;

// Closes an open overlay (the capture is cancelled); otherwise releases the capture and opens a new one.
void ToggleCaptureOverlay();

LRESULT CALLBACK CaptureOverlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
