// The mouse pointer drawn into the capture, when the option asks for it.
#ifndef PICTROVE_POINTER_H
#define PICTROVE_POINTER_H

#include <windows.h>

// Draws cursor onto dc with its hot spot at position. A cursor whose image the system does not
// hand out (another process's under Wine, where GetIconInfo fails on it) is drawn as the standard
// arrow instead. Returns false when the cursor could be drawn, true when the arrow stood in.
bool DrawPointer(HDC dc, HCURSOR cursor, POINT position);

// The pointer as it is now, drawn into the frozen screen copy; nothing when it is hidden.
void DrawPointerIntoFrozenScreen();

#endif
