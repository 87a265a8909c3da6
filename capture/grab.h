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
// screen, -1 / -2 when the source header / pixel block cannot be obtained, -3 when the screen copy
// could not be read, -4 when the converted image cannot be obtained. On anything but 0 the capture
// that was in the buffer stays as it was.
int GrabSelection();

// The reading half of GrabSelection, without the cursor and the marks: copies the Selection from
// the frozen screen into the capture buffer's source image and gives the screen's bits per pixel.
// Results as GrabSelection's; after 0 the grab is completed with CompleteCaptureGrab(*screenBits).
int ReadSelectionIntoSource(int* screenBits);

#endif
