// The adjust dialog's image view window: its state, creation, scroll bars, painting and mouse handling.
#ifndef PICTROVE_IMAGE_VIEW_H
#define PICTROVE_IMAGE_VIEW_H

#include <windows.h>

#include "adjust/view_math.h"

// The one view's state; the dialog sets zoom, scroll origin and crop.
extern ImageViewRecord ImageView;

// Drawing objects the view keeps for its life: the dotted pen and, per border index, a one-pixel
// strip (memory context with its bitmap) holding the unmarked pixels under that border's line.
struct ImageViewDrawingRecord {
    HPEN dottedPen;
    HDC strip[BorderCount];
    HBITMAP stripBitmap[BorderCount];
    HGDIOBJ stripOld[BorderCount];
};
extern ImageViewDrawingRecord ImageViewDrawing;

// Replaces the placeholder control by a view of the same place and size; returns the view.
HWND CreateImageView(HWND placeholder);
// Scroll bars of the view, bar 0 horizontal and 1 vertical; both stay visible, disabled when idle.
void SetViewScrollRange(HWND view, int bar, int max, int page);
void SetViewScrollPos(HWND view, int bar, int pos);

LRESULT CALLBACK ImageViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// Fills area with the button face except for hole, through a clip region, so what lies under the
// hole (the picture) is never painted over and does not flicker. Shared by the view and the dialog.
void FillButtonFaceAround(HDC dc, const RECT& area, const RECT& hole);

// Shared by painting and the line moves (image_view_win32.cpp).
void DrawViewLines(HDC dc, const int32_t lines[BorderCount]);
void WriteViewDimensions(HWND view);

// Mouse and timer handling of the view (view_mouse_win32.cpp).
void ViewTimerTick(HWND view);
void ViewMouseMove(HWND view);
void ViewLeftDown(HWND view, LPARAM point);
void ViewLeftUp(HWND view, LPARAM point);
void ViewRightDown(HWND view, LPARAM point);
void ViewRightUp(HWND view);

#endif
