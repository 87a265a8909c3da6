// Page layout of a print, from the printer's device values, the screen size and the print settings.
#include "actions/print_layout.h"

#include <cmath>

#include "core/resolution.h"
#include "settings/settings.h"

int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace {

// A margin below the border of its axis becomes the border, and its setting the border in centimetres.
void RaiseMargin(double* margin, float* setting, int32_t border, int32_t dpi)
{
    if (*margin >= border)
        return;
    *margin = border;
    if (dpi > 0)  // a device without a resolution leaves the setting alone rather than storing infinity
        *setting = static_cast<float>(border * 2.54 / dpi);
}

// Fit to page: (w, h) scaled to the width boxW, then shrunk to the height boxH when too tall.
void FitWidthThenHeight(double* w, double* h, double boxW, double boxH)
{
    *h = (boxW / *w) * *h;
    *w = boxW;
    if (*h > boxH) {
        *w = (boxH / *h) * *w;
        *h = boxH;
    }
}

}  // namespace

PrintLayout ComputePrintLayout(const PrinterDeviceValues& device, int32_t screenW, int32_t screenH,
                               int32_t imageW, int32_t imageH)
{
    const double k = CentimetresPerInchInverse;
    const double dpiX = device.dpiX;
    const double dpiY = device.dpiY;
    PrintLayout out = {};

    out.top = Settings.PrtMrgTop * dpiY * k;
    out.left = Settings.PrtMrgLft * dpiX * k;
    out.right = Settings.PrtMrgRgt * dpiX * k;
    out.bottom = Settings.PrtMrgBtm * dpiY * k;
    // Top and bottom are both held against the top border, left and right against the left one:
    // the device reports no border at the right or bottom.
    RaiseMargin(&out.top, &Settings.PrtMrgTop, device.offY, device.dpiY);
    RaiseMargin(&out.left, &Settings.PrtMrgLft, device.offX, device.dpiX);
    RaiseMargin(&out.bottom, &Settings.PrtMrgBtm, device.offY, device.dpiY);
    RaiseMargin(&out.right, &Settings.PrtMrgRgt, device.offX, device.dpiX);

    out.x0 = out.left - device.offX;
    out.y0 = out.top - device.offY;
    out.boxW = device.physW - out.left - out.right;
    out.boxH = device.physH - out.top - out.bottom;

    // "Ignore" (and any row outside the table) prints at the size of a 14-inch monitor.
    int32_t row = Settings.OptMon >= 1 && Settings.OptMon < MonitorRowCount ? Settings.OptMon : 2;
    float monW = 0, monH = 0;
    CaptureMonitorSize(row, &monW, &monH);
    out.destW = static_cast<double>(imageW) / screenW * monW * dpiX * k;
    out.destH = static_cast<double>(imageH) / screenH * monH * dpiY * k;

    switch (Settings.PrtSize) {
    case 1:
        // An image without width (a custom monitor of no size) has no proportions to keep.
        if (out.destW > 0)
            FitWidthThenHeight(&out.destW, &out.destH, out.boxW, out.boxH);
        break;
    case 2:
        out.destW = out.destW * Settings.PrtZoom * 0.01;
        out.destH = out.destH * Settings.PrtZoom * 0.01;
        break;
    default:
        break;  // screen size, also for values the Print page never stores
    }

    if (Settings.PrtNoClip != 0) {
        // Only strictly larger sizes shrink: an image inside the box keeps its size.
        if (out.destW > out.boxW) {
            out.destH = (out.boxW / out.destW) * out.destH;
            out.destW = out.boxW;
        }
        if (out.destH > out.boxH) {
            out.destW = (out.boxH / out.destH) * out.destW;
            out.destH = out.boxH;
        }
    }

    int32_t position = Settings.PrtPos >= 0 && Settings.PrtPos <= 8 ? Settings.PrtPos : 0;
    switch (position % 3) {
    case 0: out.x = out.x0; break;
    case 1: out.x = out.x0 + (out.boxW - out.destW) * 0.5; break;
    default: out.x = out.x0 + out.boxW - out.destW; break;
    }
    switch (position / 3) {
    case 0: out.y = out.y0; break;
    case 1: out.y = out.y0 + (out.boxH - out.destH) * 0.5; break;
    default: out.y = out.y0 + out.boxH - out.destH; break;
    }

    out.clipLeft = TruncateToInt(out.x0);
    out.clipTop = TruncateToInt(out.y0);
    out.clipRight = TruncateToInt(out.x0 + out.boxW);
    out.clipBottom = TruncateToInt(out.y0 + out.boxH);
    out.drawX = TruncateToInt(out.x);
    out.drawY = TruncateToInt(out.y);
    out.drawW = TruncateToInt(out.destW);
    out.drawH = TruncateToInt(out.destH);
    return out;
}

bool LayoutHasRoom(const PrintLayout& layout)
{
    return layout.clipRight > layout.clipLeft && layout.clipBottom > layout.clipTop;
}
