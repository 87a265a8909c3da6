// LinkControl: a static text control turned into a clickable link that opens its target.
#ifndef PICTROVE_LINK_CONTROL_H
#define PICTROVE_LINK_CONTROL_H

#include <windows.h>

// Created on the first attach and shared by every link: the cursor kept until the process ends,
// the font made for the scale of the first link's monitor and kept until ScaleLinkFont replaces it.
extern HCURSOR HandCursor;  // cursor resource 204
extern HFONT LinkFont;      // "Times New Roman", 16 pixels at 96 dpi, underlined

// Turns the static `link` into a link to `target` (cut to 255 characters): hand cursor, blue
// underlined text, a click opens the target. 0 on success; -1 when its record cannot be
// allocated, and the static then stays a plain static.
int AttachLinkControl(HWND link, const char* target);

// On a monitor of another scale (`dpi` pixels per inch): the shared font made anew at that scale
// when it differs, given to `link`, and the font of the old scale deleted. The program's one
// link lives on the About page, so no other link keeps the old font.
void ScaleLinkFont(HWND link, int dpi);

// For the parent's WM_CTLCOLORSTATIC: hands the request (same device context) back to the
// asking control and gives the brush it answers, so a link can choose its own colours.
INT_PTR ReflectControlColor(WPARAM dc, LPARAM control);

#endif
