// Arithmetic of the adjust dialog's image view: zoom steps, line positions, painting extent, scrolling and centring.
#ifndef PICTROVE_VIEW_MATH_H
#define PICTROVE_VIEW_MATH_H

#include <cstdint>

enum { ZoomStepCount = 7 };
// The zoom factors of the slider positions 0..6.
extern const double ZoomSteps[ZoomStepCount];

// Border indices address crop[], the line strips and the line move; the bits are used in masks.
enum { IndexLeft = 0, IndexTop = 1, IndexRight = 2, IndexBottom = 3, BorderCount = 4 };
enum { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8 };

// Values of dragState besides the border masks 1..15.
enum { Idle = 0, Panning = -1, Selecting = -2 };

struct ViewRect {
    int32_t left, top, right, bottom;
};

// The view's state, shared with the dialog. Width and height of the picture are not kept here:
// the dialog may replace the image while the view lives, so callers pass them at every use.
struct ImageViewRecord {
    double zoom;                 // always an entry of ZoomSteps
    int32_t scrollX, scrollY;    // first drawn image column and row
    int32_t crop[BorderCount];   // left, top, right, bottom in image pixels; right and bottom exclusive
    int32_t clientWidth, clientHeight;
    int32_t areaWidth, areaHeight;
    int32_t imageX, imageY;      // client position of the first drawn pixel, set by painting
    int32_t dragState;
    int32_t hitMask;
    int32_t panAnchorX, panAnchorY;
    int32_t selectAnchorX, selectAnchorY;   // image pixels
    int32_t selectCornerX, selectCornerY;   // client pixels
    ViewRect selectRect;
    bool repainted;
};

// value, unless it lies outside low..high; the low bound wins when the bounds cross.
int32_t ClampInt(int32_t value, int32_t low, int32_t high);

// Real to integer by truncation toward zero, saturated to the int32 range so that no huge
// intermediate can overflow the conversion.
int32_t Trunc(double value);

// The view's working area: the client size less its 2-pixel margins, never below 0 (a client
// smaller than 4 pixels would otherwise make the visible column count negative).
int32_t AreaFromClient(int32_t clientSize);
// New client size: clientWidth/Height and areaWidth/Height.
void SetViewClientSize(ImageViewRecord* view, int32_t clientWidth, int32_t clientHeight);

// Client x (left, right) or y (top, bottom) of the dotted line of one border at crop value `value`.
int32_t LinePosition(const ImageViewRecord& view, int32_t index, int32_t value);
// The four line positions with the current crop, by border index.
void LinePositions(const ImageViewRecord& view, int32_t out[BorderCount]);

// What one paint draws: image part cols x rows from (sourceX, sourceY) of the bottom-up bitmap to
// (imageX, imageY, drawWidth, drawHeight) of the client area.
struct PaintLayout {
    int32_t cols, rows;
    int32_t drawWidth, drawHeight;
    int32_t imageX, imageY;
    int32_t sourceX, sourceY;
};
PaintLayout ComputePaintLayout(const ImageViewRecord& view, int32_t width, int32_t height);

// Scroll-bar page size for an axis: trunc(area / zoom + 1).
int32_t ScrollPage(int32_t area, double zoom);
// Highest scroll origin: trunc(size - area / zoom + 1), but never past the last column or row,
// so that at least one image pixel stays in view. Below 0 when the picture fits (clamp to 0).
int32_t ScrollLimit(int32_t size, int32_t area, double zoom);
// Scroll request codes of WM_HSCROLL / WM_VSCROLL.
enum { ScrollLineBack = 0, ScrollLineOn = 1, ScrollPageBack = 2, ScrollPageOn = 3,
       ScrollThumbPosition = 4, ScrollThumbTrack = 5 };
// The origin after a request: code and the 16-bit thumb value of the message, clamped to 0..limit.
int32_t ScrollRequest(int32_t origin, int32_t code, int16_t thumb, int32_t area, int32_t size, double zoom);

// Largest zoom step at which width x height fits into areaWidth x areaHeight; 0 when none does.
int32_t FitZoomStep(int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight);
// Index of zoom in ZoomSteps (exact comparison), ZoomStepCount when it is none of them.
int32_t ZoomStepIndex(double zoom);
// The step after a wheel turn: a negative delta (toward the user) zooms in, any other out.
int32_t WheelZoomStep(double zoom, int32_t delta);
// Whole notches (120 units each) in a WM_MOUSEWHEEL delta, negative toward the user. What is
// left of a finer wheel's smaller deltas is kept in *remainder for the next turn.
int32_t WheelNotches(int32_t* remainder, int32_t delta);

// Scroll origin that centres the crop rectangle, clamped to the picture (width x height).
void CentreOnCrop(ImageViewRecord* view, int32_t width, int32_t height);

#endif
