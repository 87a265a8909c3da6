// Page layout of a print: margins kept clear of the unprintable border, the box inside them, the image's size and place, the clip.
#ifndef PICTROVE_PRINT_LAYOUT_H
#define PICTROVE_PRINT_LAYOUT_H

#include <cstdint>

// What the printer context reports, in printer pixels (pixels per inch for the two resolutions).
struct PrinterDeviceValues {
    int32_t dpiX, dpiY;        // LOGPIXELSX, LOGPIXELSY
    int32_t offX, offY;        // PHYSICALOFFSETX, PHYSICALOFFSETY: unprintable border left and top
    int32_t physW, physH;      // PHYSICALWIDTH, PHYSICALHEIGHT: the whole sheet
};

// Everything in the coordinates of the printer context, whose origin is the corner of the printable area.
struct PrintLayout {
    double top, left, bottom, right;    // margins in pixels, measured from the paper's edges, after raising
    double x0, y0, boxW, boxH;          // the box inside the margins
    double destW, destH;                // the image's printed size
    double x, y;                        // its top-left corner
    int32_t clipLeft, clipTop, clipRight, clipBottom;
    int32_t drawX, drawY, drawW, drawH; // the destination rectangle handed to the stretched draw
};

// Centimetres to inches.
const double CentimetresPerInchInverse = 0.39370078740157477;

// Lays out a W x H image for a screen of screenW x screenH pixels from the print settings, the
// margins and the monitor row of Settings. Margins below the border of their axis are raised to it,
// and their settings overwritten with the border in centimetres. PrtPos outside 0..8 places the
// image at the top left; PrtSize outside 0..2 prints at screen size.
PrintLayout ComputePrintLayout(const PrinterDeviceValues& device, int32_t screenW, int32_t screenH,
                               int32_t imageW, int32_t imageH);

// False when the margins leave not one whole pixel between them (or the device's values are no
// numbers): every page printed so would be blank.
bool LayoutHasRoom(const PrintLayout& layout);

// A real cut toward zero; NaN gives 0 and values beyond the 32-bit range stop at its ends, so a
// broken device value or a hand-edited zoom can never make an undefined conversion.
int32_t TruncateToInt(double value);

#endif
