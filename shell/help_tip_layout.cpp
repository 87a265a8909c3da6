// Placement of a control's help pop-up beside the control, inside the work area.
#include "shell/help_tip_layout.h"

static int Clamp(int value, int low, int high)
{
    if (value > high)
        value = high;
    return value < low ? low : value;  // a pop-up larger than the area keeps its top-left corner in view
}

TipPoint PlaceHelpTip(TipRect anchor, int width, int height, int gap, TipRect work)
{
    TipPoint at;
    at.x = Clamp(anchor.left, work.left, work.right - width);
    int below = anchor.bottom + gap, above = anchor.top - gap - height;
    if (below + height <= work.bottom)
        at.y = below;
    else if (above >= work.top)
        at.y = above;
    else
        at.y = work.bottom - height;  // no room on either side: over the control, as low as it goes
    at.y = Clamp(at.y, work.top, work.bottom - height);
    return at;
}
