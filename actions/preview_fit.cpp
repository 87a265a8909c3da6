// Fitting of the capture into the Actions page's preview box.
#include "actions/preview_fit.h"

PreviewPlacement FitPreview(int32_t imageWidth, int32_t imageHeight, int32_t boxWidth, int32_t boxHeight)
{
    const double w = imageWidth;
    const double h = imageHeight;
    const double cw = boxWidth;
    const double ch = boxHeight;
    double dw;
    double dh;
    // 10/13 as a fixed constant, not the box's own ratio.
    if (w * 0.7692307692307692 > h) {
        dw = cw;
        dh = cw / (w / h);
    } else {
        dh = ch;
        dw = (w / h) * ch;
    }
    PreviewPlacement placement;
    placement.x = static_cast<int32_t>((cw - dw) * 0.5);
    placement.y = static_cast<int32_t>((ch - dh) * 0.5);
    placement.width = static_cast<int32_t>(dw);
    placement.height = static_cast<int32_t>(dh);
    return placement;
}
