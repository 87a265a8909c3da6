// The overlay's picture: placing the panel and the hint, finding what a change repaints, drawing areas.
#include "capture/overlay_scene.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsEmpty(CaptureRect r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

CaptureRect Intersect(CaptureRect a, CaptureRect b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Contains(CaptureRect r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool Overlaps(CaptureRect a, CaptureRect b)
{
    return !IsEmpty(Intersect(a, b));
}

// The bright area with its border line around it.
CaptureRect Framed(CaptureRect bright)
{
    return {bright.left - BorderWidth, bright.top - BorderWidth, bright.right + BorderWidth,
            bright.bottom + BorderWidth};
}

uint32_t Mix(uint32_t a, uint32_t b)
{
    return ((a >> 1) & 0x007F7F7Fu) + ((b >> 1) & 0x007F7F7Fu);
}

}  // namespace

void PanelSize(bool magnifier, int32_t labelWidth, int32_t labelHeight, int32_t* width, int32_t* height)
{
    // A one-pixel frame all round; the magnifier and the label are parted by one more line.
    const int32_t labelBox = labelHeight + 2 * LabelPadding;
    *width = std::max<int32_t>(magnifier ? MagnifierSide : 0, labelWidth + 2 * LabelPadding) + 2;
    *height = (magnifier ? MagnifierSide + 1 : 0) + labelBox + 2;
}

CaptureRect PlacePanel(int32_t pointerX, int32_t pointerY, int32_t width, int32_t height, int32_t screenWidth,
                       int32_t screenHeight)
{
    int32_t left = pointerX + PanelGap;
    int32_t top = pointerY + PanelGap;
    if (left + width > screenWidth)
        left = pointerX - PanelGap - width;
    if (top + height > screenHeight)
        top = pointerY - PanelGap - height;
    left = std::max<int32_t>(0, std::min(left, screenWidth - width));
    top = std::max<int32_t>(0, std::min(top, screenHeight - height));
    return {left, top, left + width, top + height};
}

CaptureRect PlaceHint(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight, int32_t pointerX,
                      int32_t pointerY, CaptureRect panel)
{
    const int32_t left = std::max<int32_t>(0, (screenWidth - width) / 2);
    const int32_t margin = 8;
    CaptureRect top = {left, margin, left + width, margin + height};
    // Kept clear of the pointer by a margin too, so that it does not jump back and forth at its edge.
    const CaptureRect near = {top.left - PanelGap, top.top - PanelGap, top.right + PanelGap, top.bottom + PanelGap};
    if (!Contains(near, pointerX, pointerY) && !Overlaps(top, panel))
        return top;
    const int32_t bottom = std::max<int32_t>(0, screenHeight - margin - height);
    return {left, bottom, left + width, bottom + height};
}

CaptureRect BrightOfSelection(CaptureRect selection)
{
    const CaptureRect ordered = OrderRect(selection);
    return {ordered.left, ordered.top, ordered.right + 1, ordered.bottom + 1};
}

int DirtyAreas(const OverlayScene& before, const OverlayScene& after, int32_t screenWidth, int32_t screenHeight,
               CaptureRect areas[MaxDirtyAreas])
{
    const CaptureRect screen = {0, 0, screenWidth, screenHeight};
    int count = 0;
    auto add = [&](CaptureRect r) {
        r = Intersect(r, screen);
        if (!IsEmpty(r))
            areas[count++] = r;
    };
    // A pixel's brightness or border changes only between an edge of one bright area and the
    // same edge of the other; strips across the whole extent of both, as wide as the border,
    // around each edge that moved hold every such pixel.
    if (before.hasBright && after.hasBright) {
        const CaptureRect a = Framed(before.bright), b = Framed(after.bright);
        const int32_t top = std::min(a.top, b.top), bottom = std::max(a.bottom, b.bottom);
        const int32_t left = std::min(a.left, b.left), right = std::max(a.right, b.right);
        const int32_t w = BorderWidth;
        if (a.left != b.left)
            add({std::min(a.left, b.left), top, std::max(a.left, b.left) + 2 * w, bottom});
        if (a.right != b.right)
            add({std::min(a.right, b.right) - 2 * w, top, std::max(a.right, b.right), bottom});
        if (a.top != b.top)
            add({left, std::min(a.top, b.top), right, std::max(a.top, b.top) + 2 * w});
        if (a.bottom != b.bottom)
            add({left, std::min(a.bottom, b.bottom) - 2 * w, right, std::max(a.bottom, b.bottom)});
    } else if (before.hasBright != after.hasBright) {
        add(Framed(before.hasBright ? before.bright : after.bright));
    }
    const bool panelChanged = before.hasPanel != after.hasPanel || before.panel != after.panel ||
                              before.magnifier != after.magnifier || before.pointerX != after.pointerX ||
                              before.pointerY != after.pointerY || before.labelStamp != after.labelStamp;
    if (panelChanged) {
        if (before.hasPanel)
            add(before.panel);
        if (after.hasPanel && !(before.hasPanel && before.panel == after.panel))
            add(after.panel);
    }
    if (before.hasHint != after.hasHint || before.hint != after.hint) {
        if (before.hasHint)
            add(before.hint);
        if (after.hasHint)
            add(after.hint);
    }
    return count;
}

namespace {

// The panel's pixel at (x, y), which lies inside it.
uint32_t PanelPixel(const OverlayScene& scene, const OverlayLayers& layers, int32_t x, int32_t y)
{
    const CaptureRect& p = scene.panel;
    if (x == p.left || x == p.right - 1 || y == p.top || y == p.bottom - 1)
        return PanelBackColor;
    int32_t u = x - (p.left + 1);
    int32_t v = y - (p.top + 1);
    if (scene.magnifier) {
        if (v < MagnifierSide) {
            const int32_t offset = ((p.right - p.left - 2) - MagnifierSide) / 2;
            u -= offset;
            if (u < 0 || u >= MagnifierSide)
                return PanelBackColor;
            const int32_t column = u / MagnifierZoom, row = v / MagnifierZoom;
            const int32_t sx = scene.pointerX - MagnifierCells / 2 + column;
            const int32_t sy = scene.pointerY - MagnifierCells / 2 + row;
            const PixelImage& f = layers.frozen;
            uint32_t color = (sx >= 0 && sy >= 0 && sx < f.width && sy < f.height) ? f.Row(sy)[sx] & 0x00FFFFFFu : 0;
            const int32_t middle = MagnifierCells / 2;
            if (column == middle && row == middle) {
                // The pointer's own pixel: a black and a white line round it, its colour inside.
                const int32_t cu = u % MagnifierZoom, cv = v % MagnifierZoom;
                const int32_t edge = std::min(std::min(cu, cv), std::min(MagnifierZoom - 1 - cu, MagnifierZoom - 1 - cv));
                if (edge == 0)
                    return 0x00000000;
                if (edge == 1)
                    return 0x00FFFFFF;
                return color;
            }
            if (column == middle || row == middle)
                return Mix(color, CrosshairTint);
            return color;
        }
        if (v == MagnifierSide)
            return PanelBackColor;
        v -= MagnifierSide + 1;
    }
    const int32_t lx = u - LabelPadding, ly = v - LabelPadding;
    const PixelImage& label = layers.label;
    if (lx >= 0 && ly >= 0 && lx < label.width && ly < label.height)
        return label.Row(ly)[lx];
    return PanelBackColor;
}

// One row of the frozen screen from x0 to x1, dimmed outside [brightLeft, brightRight).
void ComposeRowBase(const uint32_t* from, uint32_t* to, int32_t x0, int32_t x1, int32_t brightLeft, int32_t brightRight)
{
    const int32_t b0 = std::max(x0, std::min(brightLeft, x1));
    const int32_t b1 = std::max(b0, std::min(brightRight, x1));
    for (int32_t x = x0; x < b0; ++x)
        to[x] = DimPixel(from[x]);
    for (int32_t x = b0; x < b1; ++x)
        to[x] = from[x];
    for (int32_t x = b1; x < x1; ++x)
        to[x] = DimPixel(from[x]);
}

}  // namespace

void ComposeOverlayArea(const OverlayScene& scene, const OverlayLayers& layers, const PixelImage& target,
                        CaptureRect area)
{
    const PixelImage& frozen = layers.frozen;
    area = Intersect(area, {0, 0, std::min(target.width, frozen.width), std::min(target.height, frozen.height)});
    if (IsEmpty(area))
        return;
    const CaptureRect bright = scene.hasBright ? scene.bright : CaptureRect{0, 0, 0, 0};
    const CaptureRect framed = Framed(bright);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const uint32_t* from = frozen.Row(y);
        uint32_t* to = target.Row(y);
        const bool brightRow = scene.hasBright && y >= bright.top && y < bright.bottom;
        ComposeRowBase(from, to, area.left, area.right, brightRow ? bright.left : 0, brightRow ? bright.right : 0);
        if (scene.hasBright && !IsEmpty(bright) && y >= framed.top && y < framed.bottom) {
            if (y < bright.top || y >= bright.bottom) {
                for (int32_t x = std::max(area.left, framed.left); x < std::min(area.right, framed.right); ++x)
                    to[x] = OverlayBorderColor;
            } else {
                for (int32_t x : {framed.left, bright.right})
                    if (x >= area.left && x < area.right)
                        to[x] = OverlayBorderColor;
            }
        }
        if (scene.hasPanel && y >= scene.panel.top && y < scene.panel.bottom) {
            for (int32_t x = std::max(area.left, scene.panel.left); x < std::min(area.right, scene.panel.right); ++x)
                to[x] = PanelPixel(scene, layers, x, y);
        }
        if (scene.hasHint && y >= scene.hint.top && y < scene.hint.bottom) {
            const PixelImage& hint = layers.hint;
            const int32_t hy = y - scene.hint.top;
            for (int32_t x = std::max(area.left, scene.hint.left); x < std::min(area.right, scene.hint.right); ++x) {
                const int32_t hx = x - scene.hint.left;
                if (hx < hint.width && hy < hint.height)
                    to[x] = hint.Row(hy)[hx];
            }
        }
    }
}

int FormatReadout(char* text, size_t size, ReadoutKind kind, int32_t a, int32_t b, uint32_t color)
{
    const char* form = kind == ReadoutKind::Size ? "%ld x %ld   #%06lX" : "%ld, %ld   #%06lX";
    int length = std::snprintf(text, size, form, long(a), long(b), (unsigned long)(color & 0x00FFFFFFu));
    return length < 0 ? 0 : std::min<int>(length, int(size) - 1);
}
