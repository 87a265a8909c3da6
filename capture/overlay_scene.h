// What the overlay shows over the frozen screen, and where: the dimmed and bright areas, the
// panel with the magnifier and the size readout, the hint; the areas a change repaints.
#ifndef PICTROVE_OVERLAY_SCENE_H
#define PICTROVE_OVERLAY_SCENE_H

#include <cstddef>
#include <cstdint>

#include "capture/selection.h"

// 32-bit pixels 0x00RRGGBB; row y starts at first + y * stride (stride in pixels, negative for a
// bottom-up bitmap).
struct PixelImage {
    uint32_t* first;
    int32_t width;
    int32_t height;
    ptrdiff_t stride;
    uint32_t* Row(int32_t y) const { return first + ptrdiff_t(y) * stride; }
};

enum : uint32_t {
    OverlayBorderColor = 0x003399FF,   // the line around the bright area
    PanelBackColor = 0x00202020,       // the panel's frame and the readout's background
    CrosshairTint = 0x0080C0FF,        // mixed into the magnifier's middle row and column
};

enum {
    MagnifierCells = 15,       // the magnified area is 15 x 15 screen pixels
    MagnifierZoom = 8,         // each shown as 8 x 8
    MagnifierSide = MagnifierCells * MagnifierZoom,
    PanelGap = 20,             // between the pointer and the panel
    LabelPadding = 4,          // around the readout inside the panel
    BorderWidth = 1,           // the line around the bright area lies outside it
};

// One state of the overlay's picture. Rectangles have exclusive right and bottom.
struct OverlayScene {
    bool hasBright;            // false: the whole screen is dimmed
    CaptureRect bright;        // shown at full brightness, framed by the border line
    bool hasPanel;
    CaptureRect panel;         // the panel: magnifier (when on) above the readout label
    bool magnifier;
    int32_t pointerX;          // the pixel the magnifier is centred on
    int32_t pointerY;
    uint32_t labelStamp;       // changes whenever the label's text does
    bool hasHint;
    CaptureRect hint;          // where the hint picture goes
};

// The pictures drawn into the scene besides the frozen screen: the readout label (light text on
// PanelBackColor) and the hint, both rendered by the caller; either may be empty (no pixels).
struct OverlayLayers {
    PixelImage frozen;
    PixelImage label;
    PixelImage hint;
};

// The panel's size for a label of labelWidth x labelHeight, with or without the magnifier.
void PanelSize(bool magnifier, int32_t labelWidth, int32_t labelHeight, int32_t* width, int32_t* height);

// The panel beside the pointer: below and to the right of it, on the other side where that would
// leave the screen, and never outside the screen (a screen smaller than the panel gets it at 0).
CaptureRect PlacePanel(int32_t pointerX, int32_t pointerY, int32_t width, int32_t height, int32_t screenWidth,
                       int32_t screenHeight);

// The hint at the top middle of the screen, or at the bottom middle while the pointer or the
// panel would be under it.
CaptureRect PlaceHint(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight, int32_t pointerX,
                      int32_t pointerY, CaptureRect panel);

// The bright area of a selection whose right and bottom are inclusive.
CaptureRect BrightOfSelection(CaptureRect selection);

// The screen areas (clipped to the screen) whose pixels differ between two scenes, as up to
// MaxDirtyAreas rectangles; they may overlap. Returns how many.
enum { MaxDirtyAreas = 8 };
int DirtyAreas(const OverlayScene& before, const OverlayScene& after, int32_t screenWidth, int32_t screenHeight,
               CaptureRect areas[MaxDirtyAreas]);

// Draws the scene's pixels of area (clipped to the target) into target: the frozen screen, dimmed
// outside the bright area, the border line, the panel and the hint. Every pixel of the area is
// written, so any area can be drawn again on its own.
void ComposeOverlayArea(const OverlayScene& scene, const OverlayLayers& layers, const PixelImage& target,
                        CaptureRect area);

// A pixel of the frozen screen drawn darker, as outside the bright area.
inline uint32_t DimPixel(uint32_t pixel)
{
    return (pixel >> 1) & 0x007F7F7Fu;
}

// The readout's text: "W x H" of a selection or window, or the pointer's "x, y" before the first
// corner, then the colour under the pointer as "#RRGGBB". Returns the length written (size >= 48).
enum class ReadoutKind { Position, Size };
int FormatReadout(char* text, size_t size, ReadoutKind kind, int32_t a, int32_t b, uint32_t color);

#endif
