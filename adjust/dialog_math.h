// Texts and placement arithmetic of the adjust dialog: zoom percentage, crop size, centring, right-hand column.
#ifndef PICTROVE_DIALOG_MATH_H
#define PICTROVE_DIALOG_MATH_H

#include <cstddef>
#include <cstdint>

// "%.0f %%" of zoom x 100: "25 %" ... "1600 %".
void FormatZoomPercent(char* text, size_t size, double zoom);
// "%d x %d" of the crop rectangle's width and height (left, top, right, bottom).
void FormatCropSize(char* text, size_t size, const int32_t crop[4]);
// Where a window of `size` starts to be centred on a screen of `screen` pixels (truncating division).
int32_t CentredOrigin(int32_t screen, int32_t size);
// The outer size the dialog opens with, from the remembered one (*width, *height). The default
// size is made for a 96-dpi screen: while the dialog has it, it grows with the screen's text
// scale (logPixels per inch), as the dialog's controls do; a size the user gave it is kept.
void OpeningSize(int32_t* width, int32_t* height, int32_t defaultWidth, int32_t defaultHeight, int logPixels);

// Where and how large the dialog opens, in screen pixels.
struct DialogPlacement {
    int32_t x, y, width, height;
};
// A rectangle of the desktop: a monitor, or the part of it that windows may cover (the work area,
// without the taskbar).
struct WorkArea {
    int32_t left, top, right, bottom;
};
// The stored outer size (a size of 0 or less replaced by the fallback), made no smaller than the
// minimum and no larger than the work area, centred on the monitor and moved inside the work area
// where it would reach out of it: a size stored on a larger monitor never opens the dialog out of
// sight, and a tiny one never opens it without its controls.
DialogPlacement OpeningPlacement(int32_t storedWidth, int32_t storedHeight, int32_t fallbackWidth,
                                 int32_t fallbackHeight, int32_t minimumWidth, int32_t minimumHeight,
                                 const WorkArea& monitor, const WorkArea& work);

// Distances measured once on the template's layout, in dialog client pixels.
struct AdjustLayout {
    int32_t buttonOffset;    // client width - left of "OK": "OK", "Cancel", the list and "Crop"
    int32_t sliderOffset;    // client width - left of the slider
    int32_t labelOffset;     // client width - left of "Zoom:": also the other three captions
    int32_t percentOffset;   // client width - left of the percentage
    int32_t frameMarginX, frameMarginY;   // client size - group box size
    int32_t viewMarginX, viewMarginY;     // client size - view size
    int32_t columnBottom;                 // lowest bottom of the right column's controls
    int32_t chromeX, chromeY;             // outer size - client size
};
// The smallest outer size at which every control of the right column shows whole and the view
// keeps `minimumView` pixels each way.
void AdjustMinimumSize(const AdjustLayout& layout, int32_t minimumView, int32_t* width, int32_t* height);
// x of a right-column control for client width cx.
int32_t RightColumnX(int32_t clientWidth, int32_t offset);
// A grown or shrunk size: client size - margin, never negative.
int32_t MarginSize(int32_t clientSize, int32_t margin);

#endif
