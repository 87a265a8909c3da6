// A control's short help text in a tooltip-style pop-up beside it, gone at the next click or key.
#ifndef PICTROVE_HELP_TIP_H
#define PICTROVE_HELP_TIP_H

#include <windows.h>

// Shows `text` beside `control` (or at `point`, in screen coordinates, when there is no control),
// owned by `owner`. A pop-up already showing goes first.
void ShowHelpTip(HWND owner, HWND control, POINT point, const char* text);

#endif
