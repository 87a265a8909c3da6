// The image view window: creation in place of the placeholder, scroll bars, painting without erasing, scrolling.
#include "adjust/image_view.h"

#include "actions/shell_link.h"
#include "adjust/adjust_capture.h"
#include "adjust/dialog_math.h"
#include "core/capture_buffer.h"
#include "res/resource.h"

// Runs the image view as a child window whose state sits in two globals, so there is one view at a
// time. WM_CREATE builds the pen and the strips, and WM_DESTROY frees them. Painting turns zoom,
// scroll origin and crop into a picture, a surround and four border lines, and stores the
// picture's client position back in ImageView. Scrolling changes the origin and repaints at once.
// Mouse and timer messages are passed on to handlers that work on the same state.
ImageViewRecord ImageView;
ImageViewDrawingRecord ImageViewDrawing;

namespace {

const char ViewClassName[] = "PictroveDisplayWnd";
const UINT_PTR ScrollTimerId = 4096;

// Strips are sized to the primary screen, not to the view, so resizing the view needs no new
// bitmaps. On a 1920 x 1080 screen, left and right get 1 x 1080, top and bottom 1920 x 1.
void CreateDrawing(HWND view)
{
    ImageViewDrawing.dottedPen = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    HDC viewDc = GetDC(view);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    for (int index = 0; index < BorderCount; ++index) {
        bool column = index == IndexLeft || index == IndexRight;
        ImageViewDrawing.strip[index] = CreateCompatibleDC(NULL);
        // The bitmap must match the view's DC: a new memory DC holds a monochrome bitmap, and one
        // made compatible with it would lose the colours.
        ImageViewDrawing.stripBitmap[index] =
            CreateCompatibleBitmap(viewDc, column ? 1 : screenWidth, column ? screenHeight : 1);
        ImageViewDrawing.stripOld[index] = SelectObject(ImageViewDrawing.strip[index], ImageViewDrawing.stripBitmap[index]);
    }
    ReleaseDC(view, viewDc);
}

void DeleteDrawing()
{
    DeleteObject(ImageViewDrawing.dottedPen);
    for (int index = 0; index < BorderCount; ++index) {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one goes
        // back first.
        SelectObject(ImageViewDrawing.strip[index], ImageViewDrawing.stripOld[index]);
        DeleteDC(ImageViewDrawing.strip[index]);
        DeleteObject(ImageViewDrawing.stripBitmap[index]);
    }
    ImageViewDrawing = ImageViewDrawingRecord();
}

void Paint(HWND view)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(view, &paint);
    SetStretchBltMode(dc, COLORONCOLOR);

    // Without a converted image (a conversion ran out of memory) nothing is stretched and the
    // whole client area is filled.
    bool picture = HasCapture();
    int32_t width = ConvertedWidth();
    int32_t height = ConvertedHeight();
    PaintLayout layout = ComputePaintLayout(ImageView, width, height);
    // Stored before LinePositions receives ImageView, so the lines are worked out from the
    // position of this paint.
    ImageView.imageX = layout.imageX;
    ImageView.imageY = layout.imageY;
    if (picture && layout.cols > 0 && layout.rows > 0)
        StretchDIBits(dc, layout.imageX, layout.imageY, layout.drawWidth, layout.drawHeight, layout.sourceX,
                      layout.sourceY, layout.cols, layout.rows, CaptureBuffer.ConvertedPixels,
                      reinterpret_cast<const BITMAPINFO*>(CaptureBuffer.ConvertedInfo), DIB_RGB_COLORS, SRCCOPY);

    RECT client = {0, 0, ImageView.clientWidth, ImageView.clientHeight};
    RECT image = {layout.imageX, layout.imageY, layout.imageX + layout.drawWidth, layout.imageY + layout.drawHeight};
    FillButtonFaceAround(dc, client, image);

    if (picture) {
        int32_t lines[BorderCount];
        LinePositions(ImageView, lines);
        // Keep what each line covers before any line is drawn over it.
        BitBlt(ImageViewDrawing.strip[IndexLeft], 0, 0, 1, client.bottom, dc, lines[IndexLeft], 0, SRCCOPY);
        BitBlt(ImageViewDrawing.strip[IndexRight], 0, 0, 1, client.bottom, dc, lines[IndexRight], 0, SRCCOPY);
        BitBlt(ImageViewDrawing.strip[IndexTop], 0, 0, client.right, 1, dc, 0, lines[IndexTop], SRCCOPY);
        BitBlt(ImageViewDrawing.strip[IndexBottom], 0, 0, client.right, 1, dc, 0, lines[IndexBottom], SRCCOPY);
        DrawViewLines(dc, lines);
    }
    WriteViewDimensions(view);
    EndPaint(view, &paint);
    ImageView.repainted = true;
}

// Returns 1 after a move and 0 when the origin stays put. A line-back request at origin 0 is
// clamped to 0, equals the old origin and causes no repaint.
LRESULT Scroll(HWND view, int bar, WPARAM wParam)
{
    int32_t* origin = bar == SB_HORZ ? &ImageView.scrollX : &ImageView.scrollY;
    int32_t area = bar == SB_HORZ ? ImageView.areaWidth : ImageView.areaHeight;
    int32_t size = bar == SB_HORZ ? ConvertedWidth() : ConvertedHeight();
    // The thumb position is the high word read as signed 16 bits, so 0xFFFF arrives as -1.
    int32_t wanted = ScrollRequest(*origin, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)), area, size,
                                   ImageView.zoom);
    if (wanted == *origin)
        return 0;
    *origin = wanted;
    SetViewScrollPos(view, bar, wanted);
    // RDW_UPDATENOW runs Paint before this call returns, so the image position and the strips
    // already match the new origin when the next message is handled.
    RedrawWindow(view, NULL, NULL, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    return 1;
}

}  // namespace

// LineTo leaves out its end point, so ending at clientHeight or clientWidth covers exactly the
// last client pixel. The old pen is put back because DeleteDrawing later deletes the dotted one,
// which must not be selected anywhere by then.
void DrawViewLines(HDC dc, const int32_t lines[BorderCount])
{
    HGDIOBJ old = SelectObject(dc, ImageViewDrawing.dottedPen);
    for (int index = 0; index < BorderCount; ++index) {
        if (index == IndexLeft || index == IndexRight) {
            MoveToEx(dc, lines[index], 0, NULL);
            LineTo(dc, lines[index], ImageView.clientHeight);
        } else {
            MoveToEx(dc, 0, lines[index], NULL);
            LineTo(dc, ImageView.clientWidth, lines[index]);
        }
    }
    SelectObject(dc, old);
}

void WriteViewDimensions(HWND view)
{
    char text[32];
    if (HasCapture())
        FormatCropSize(text, sizeof text, ImageView.crop);
    else
        lstrcpyA(text, "-");
    SetDlgItemTextA(GetParent(view), IDC_DIMENSIONS, text);
}

// The placeholder's handle is invalid afterwards. Its rectangle has to be read before it is
// destroyed, and converted because a child is placed in its parent's client coordinates: screen x
// 110 to 310 in a dialog whose client area starts at 100 becomes x 10, width 200.
HWND CreateImageView(HWND placeholder)
{
    HWND dialog = GetParent(placeholder);
    RECT place;
    GetWindowRect(placeholder, &place);
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    DestroyWindow(placeholder);

    WNDCLASSA viewClass = {};
    viewClass.lpfnWndProc = ImageViewProc;
    viewClass.hInstance = ShellLink.instance;
    viewClass.lpszClassName = ViewClassName;
    RegisterClassA(&viewClass);   // fails harmlessly once the class exists

    return CreateWindowExA(0, ViewClassName, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL,
                           corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y,
                           dialog, NULL, ShellLink.instance, NULL);
}

// Windows treats max as inclusive and stops the thumb at max - page + 1: max 999 with page 200
// gives a last position of 800.
void SetViewScrollRange(HWND view, int bar, int max, int page)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    SetScrollInfo(view, bar, &info, TRUE);
}

// Windows clips pos to the range and page already set, so a new range has to be set first.
void SetViewScrollPos(HWND view, int bar, int pos)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS | SIF_DISABLENOSCROLL;
    info.nPos = pos;
    SetScrollInfo(view, bar, &info, TRUE);
}

LRESULT CALLBACK ImageViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Ticks about every 100 ms for the view's whole life, dragging or not; WM_DESTROY stops it
        // by the same id.
        SetTimer(view, ScrollTimerId, 100, NULL);
        CreateDrawing(view);
        ImageView.dragState = Idle;
        return 0;
    case WM_DESTROY:
        KillTimer(view, ScrollTimerId);
        DeleteDrawing();
        return 0;
    case WM_SIZE:
        SetViewClientSize(&ImageView, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased. Paint covers the whole client area itself, and an erase
        // before it would flicker.
        return 1;
    case WM_PAINT:
        Paint(view);
        return 0;
    case WM_TIMER:
        ViewTimerTick(view);
        return 0;
    case WM_HSCROLL:
        return Scroll(view, SB_HORZ, wParam);
    case WM_VSCROLL:
        return Scroll(view, SB_VERT, wParam);
    case WM_MOUSEMOVE:
        ViewMouseMove(view);
        return 0;
    case WM_LBUTTONDOWN:
        ViewLeftDown(view, lParam);
        return 0;
    case WM_LBUTTONUP:
        ViewLeftUp(view, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        ViewRightDown(view, lParam);
        return 0;
    case WM_RBUTTONUP:
        ViewRightUp(view);
        return 0;
    }
    return DefWindowProcA(view, message, wParam, lParam);
}

// Subtracts hole from area: a 400 x 300 area with a hole from (50, 40) to (350, 260) leaves a
// frame 50 wide at the sides and 40 high above and below. An empty hole leaves the whole area to
// be filled.
void FillButtonFaceAround(HDC dc, const RECT& area, const RECT& hole)
{
    HRGN rest = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    HRGN gap = CreateRectRgn(hole.left, hole.top, hole.right, hole.bottom);
    CombineRgn(rest, rest, gap, RGN_DIFF);
    SelectClipRgn(dc, rest);
    // COLOR_BTNFACE + 1 is the system colour form FillRect accepts in place of a brush, so there
    // is nothing to delete.
    FillRect(dc, &area, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Removes the clip region altogether, including one the caller had selected before.
    // SelectClipRgn works on a copy, so both regions remain ours to delete.
    SelectClipRgn(dc, NULL);
    DeleteObject(gap);
    DeleteObject(rest);
}
