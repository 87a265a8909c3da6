// LinkControl: a static text control turned into a clickable link that opens its target.
#ifndef PICTROVE_LINK_CONTROL_H
#define PICTROVE_LINK_CONTROL_H

#include <windows.h>

// Created on the first attach and kept until the process ends; shared by every link.
extern HCURSOR HandCursor;  // cursor resource 204
extern HFONT LinkFont;      // "Times New Roman", 16 pixels, underlined

// Turns the static `link` into a link to `target` (cut to 255 characters): hand cursor, blue
// underlined text, a click opens the target. 0 on success; -1 when its record cannot be
// allocated, and the static then stays a plain static.
int AttachLinkControl(HWND link, const char* target);

// For the parent's WM_CTLCOLORSTATIC: hands the request (same device context) back to the
// asking control and gives the brush it answers, so a link can choose its own colours.
INT_PTR ReflectControlColor(WPARAM dc, LPARAM control);

#endif
