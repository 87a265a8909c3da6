// Where the help pop-up of a control goes: just below the control, above it when there is no
// room below, always inside the work area.
#ifndef PICTROVE_HELP_TIP_LAYOUT_H
#define PICTROVE_HELP_TIP_LAYOUT_H

struct TipRect {
    int left, top, right, bottom;
};
struct TipPoint {
    int x, y;
};

// The top-left corner for a pop-up of width × height next to `anchor` (the control's rectangle
// on the screen), `gap` pixels away from it, inside `work` (the work area of its monitor).
TipPoint PlaceHelpTip(TipRect anchor, int width, int height, int gap, TipRect work);

#endif
