// Finding the window under the cursor and grabbing the selection into the capture buffer.
#ifndef PICTROVE_GRAB_H
#define PICTROVE_GRAB_H

#include <windows.h>

// Highlights the deepest window under the cursor and makes its rectangle the Selection.
void HighlightWindowUnderCursor();

// The top-level window under point that is visible and not the overlay, then the deepest child
// ChildWindowFromPoint leads to; 0 when no top-level window contains the point.
HWND WindowUnderPoint(POINT point, HWND overlay);

// Stores the Selection as the new capture: 0 when stored, 1 when the selection has nothing on the
// screen (nothing stored), -1 / -2 when the source header / pixel block cannot be obtained, -3 when
// the screen copy could not be read (nothing stored).
int GrabSelection();

// The reading half of GrabSelection, without the cursor and the marks: copies the Selection from
// the frozen screen into the capture buffer's source image and gives the screen's bits per pixel.
// Results as GrabSelection's; after 0 the grab is completed with CompleteCaptureGrab(*screenBits).
int ReadSelectionIntoSource(int* screenBits);

#endif
