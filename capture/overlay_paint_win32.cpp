// The overlay's back buffer: the scene of the capture state drawn by the portable code, the readout
// label and the key hint rendered with GDI, and the copy of the changed areas onto the window.
#include "capture/overlay_paint.h"

#include <stdio.h>
#include <string.h>

#include "capture/frozen_screen.h"
#include "capture/overlay_scene.h"
#include "capture/selection.h"
#include "capture/virtual_screen.h"
#include "settings/settings.h"

POINT OverlayPointer = {0, 0};

namespace {

// A 32-bit top-down section with its memory context.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    PixelImage image;
};

Canvas Back = {};
Canvas Label = {};
Canvas Hint = {};
OverlayScene Shown = {};
bool Drawn = false;
uint32_t LabelStamp = 0;
char LabelText[64] = "";

const char HintText[] =
    "Drag, or click two corners. Arrows move the pointer 1 pixel, Shift+arrows 10; Enter clicks. "
    "Right click: window or rectangle. R: the last rectangle again. M: magnifier on or off. "
    "Type p, c, e, s or a to print, copy, edit, save or Save As too. Esc cancels.";

bool MakeCanvas(Canvas* canvas, int width, int height)
{
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;   // top-down: row 0 first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = 0;
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = (width > 0 && height > 0) ? CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, 0, 0) : 0;
    ReleaseDC(0, screen);
    if (dc == 0 || bitmap == 0 || pixels == 0) {
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
        return false;
    }
    canvas->dc = dc;
    canvas->bitmap = bitmap;
    canvas->old = SelectObject(dc, bitmap);
    canvas->image = {static_cast<uint32_t*>(pixels), width, height, ptrdiff_t(width)};
    return true;
}

void FreeCanvas(Canvas* canvas)
{
    if (canvas->dc) {
        SelectObject(canvas->dc, canvas->old);
        DeleteDC(canvas->dc);
    }
    if (canvas->bitmap)
        DeleteObject(canvas->bitmap);
    *canvas = {};
}

void Fill(const Canvas& canvas, uint32_t color)
{
    for (int32_t y = 0; y < canvas.image.height; ++y) {
        uint32_t* row = canvas.image.Row(y);
        for (int32_t x = 0; x < canvas.image.width; ++x)
            row[x] = color;
    }
}

// Light text on the panel's colour, in the dialogs' font.
void PrepareText(HDC dc)
{
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(240, 240, 240));
}

// A memory DC with the text prepared, to measure texts before their canvas is made; 0 when none.
HDC MeasuringDC()
{
    HDC screen = GetDC(0);
    HDC measure = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    if (measure != 0)
        PrepareText(measure);
    return measure;
}

// The label is as wide as the widest readout, so the panel keeps its size as the numbers change.
bool MakeLabel()
{
    HDC measure = MeasuringDC();
    if (measure == 0)
        return false;
    SIZE size = {0, 0};
    const char widest[] = "-00000, -00000   #DDDDDD";
    GetTextExtentPoint32A(measure, widest, int(sizeof widest - 1), &size);
    DeleteDC(measure);
    if (!MakeCanvas(&Label, size.cx + 2, size.cy))
        return false;
    PrepareText(Label.dc);
    return true;
}

bool MakeHint(int screenWidth)
{
    HDC measure = MeasuringDC();
    if (measure == 0)
        return false;
    const int padding = 6;
    RECT text = {0, 0, screenWidth - 40 < 720 ? screenWidth - 40 : 720, 0};
    DrawTextA(measure, HintText, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(measure);
    if (!MakeCanvas(&Hint, text.right + 2 * padding, text.bottom + 2 * padding))
        return false;
    Fill(Hint, PanelBackColor);
    PrepareText(Hint.dc);
    OffsetRect(&text, padding, padding);
    DrawTextA(Hint.dc, HintText, -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    GdiFlush();
    return true;
}

uint32_t FrozenColorAt(const PixelImage& frozen, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= frozen.width || y >= frozen.height)
        return 0;
    return frozen.Row(y)[x] & 0x00FFFFFFu;
}

// The readout of the state now: the selection's or window's size, or the pointer's position.
void RenderLabel(const PixelImage& frozen, const OverlayScene& scene)
{
    char text[64];
    const uint32_t color = FrozenColorAt(frozen, scene.pointerX, scene.pointerY);
    if (scene.hasBright)
        FormatReadout(text, sizeof text, ReadoutKind::Size, scene.bright.right - scene.bright.left,
                      scene.bright.bottom - scene.bright.top, color);
    else
        FormatReadout(text, sizeof text, ReadoutKind::Position, scene.pointerX, scene.pointerY, color);
    if (strcmp(text, LabelText) == 0)
        return;
    strcpy(LabelText, text);
    ++LabelStamp;
    Fill(Label, PanelBackColor);
    TextOutA(Label.dc, 1, 0, text, int(strlen(text)));
    GdiFlush();
}

OverlayScene SceneOfState(const PixelImage& frozen)
{
    OverlayScene scene = {};
    switch (CaptureModeOf(Settings.OptCapMode)) {
    case CaptureMode::Rectangle:
        scene.hasBright = DragRect != NoSelection;
        scene.bright = BrightOfSelection(DragRect);
        break;
    case CaptureMode::Window:
        scene.hasBright = HighlightOnView;
        scene.bright = HighlightRect;
        break;
    case CaptureMode::Screen:
        break;
    }
    scene.pointerX = OverlayPointer.x;
    scene.pointerY = OverlayPointer.y;
    scene.magnifier = Settings.OptMagnify != 0;
    RenderLabel(frozen, scene);
    scene.labelStamp = LabelStamp;
    int32_t width, height;
    PanelSize(scene.magnifier, Label.image.width, Label.image.height, &width, &height);
    scene.hasPanel = true;
    scene.panel = PlacePanel(scene.pointerX, scene.pointerY, width, height, OverlayWidth(), OverlayHeight());
    scene.hasHint = Hint.dc != 0;
    scene.hint = PlaceHint(Hint.image.width, Hint.image.height, OverlayWidth(), OverlayHeight(), scene.pointerX,
                           scene.pointerY, scene.panel);
    return scene;
}

OverlayLayers Layers(const PixelImage& frozen)
{
    return {frozen, Label.image, Hint.image};
}

}  // namespace

bool CreateOverlayPicture(int width, int height)
{
    ReleaseOverlayPicture();
    PixelImage frozen;
    if (!FrozenScreenImage(&frozen) || !MakeCanvas(&Back, width, height) || !MakeLabel()) {
        ReleaseOverlayPicture();
        return false;
    }
    MakeHint(width);   // without it the overlay works as well
    Shown = SceneOfState(frozen);
    ComposeOverlayArea(Shown, Layers(frozen), Back.image, {0, 0, width, height});
    Drawn = true;
    return true;
}

void ReleaseOverlayPicture()
{
    FreeCanvas(&Back);
    FreeCanvas(&Label);
    FreeCanvas(&Hint);
    Shown = {};
    Drawn = false;
    LabelText[0] = 0;
}

void RefreshOverlayPicture(HDC dc)
{
    PixelImage frozen;
    if (!Drawn || !FrozenScreenImage(&frozen))
        return;
    const OverlayScene next = SceneOfState(frozen);
    CaptureRect areas[MaxDirtyAreas];
    const int count = DirtyAreas(Shown, next, OverlayWidth(), OverlayHeight(), areas);
    const OverlayLayers layers = Layers(frozen);
    for (int i = 0; i < count; ++i)
        ComposeOverlayArea(next, layers, Back.image, areas[i]);
    Shown = next;
    if (dc == 0)
        return;
    for (int i = 0; i < count; ++i)
        BitBlt(dc, areas[i].left, areas[i].top, areas[i].right - areas[i].left, areas[i].bottom - areas[i].top, Back.dc,
               areas[i].left, areas[i].top, SRCCOPY);
}

void PaintOverlayPicture(HDC dc, const RECT& area)
{
    HDC source = Drawn ? Back.dc : FrozenScreenDC;
    if (source == 0)
        return;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left, area.top,
           SRCCOPY);
}
