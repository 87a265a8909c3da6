// The printer calls of the print job: printer context, clip region, abort procedure, status dialog and the page.
#include <windows.h>

#include "actions/print_layer.h"
#include "actions/shell_link.h"
#include "core/capture_life.h"
#include "res/resource.h"

namespace {

// The status dialog of the job under way; null outside a job.
HWND StatusDialog = NULL;
// Set by the status dialog's "Cancel" while the job spools; cleared when its dialog opens.
bool Cancelled = false;

INT_PTR CALLBACK StatusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return FALSE;
    // "Cancel", Escape and the close box all arrive as command 2.
    if (LOWORD(wParam) == IDCANCEL) {
        Cancelled = true;
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

// Called by the platform while the job spools: keeps the program's windows live meanwhile.
BOOL CALLBACK PrintAbortProc(HDC, int)
{
    if (StatusDialog == NULL)
        return TRUE;
    // A paint message comes only once the queue is empty, which a busy queue never is meanwhile.
    UpdateWindow(StatusDialog);
    MSG message;
    while (!Cancelled && PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The program is ending: the quit message belongs to the main loop, which would
            // otherwise never see it and wait for ever without a window.
            PostQuitMessage((int)message.wParam);
            break;
        }
        if (!IsDialogMessageA(StatusDialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return !Cancelled;
}

PrinterContext OpenPrinterContext(const char* printerName)
{
    return CreateDCA("WINSPOOL", printerName, NULL, NULL);
}

bool CanStretchBitmaps(PrinterContext printer)
{
    return (GetDeviceCaps((HDC)printer, RASTERCAPS) & RC_STRETCHDIB) != 0;
}

void ReadDevice(PrinterContext printer, PrinterDeviceValues* values)
{
    HDC dc = (HDC)printer;
    values->dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    values->dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    values->offX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    values->offY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    values->physW = GetDeviceCaps(dc, PHYSICALWIDTH);
    values->physH = GetDeviceCaps(dc, PHYSICALHEIGHT);
}

// The monitor the capture was taken on, which need not be the primary.
void ScreenSize(int32_t* width, int32_t* height)
{
    *width = CaptureScreenWidth() > 0 ? CaptureScreenWidth() : GetSystemMetrics(SM_CXSCREEN);
    *height = CaptureScreenHeight() > 0 ? CaptureScreenHeight() : GetSystemMetrics(SM_CYSCREEN);
}

PrintClipRegion ClipToBox(PrinterContext printer, const PrintLayout& layout)
{
    RECT box;
    SetRect(&box, layout.clipLeft, layout.clipTop, layout.clipRight, layout.clipBottom);
    HRGN region = CreateRectRgnIndirect(&box);
    SelectClipRgn((HDC)printer, region);
    return region;
}

void BeginStatus(PrinterContext printer)
{
    StatusDialog = NULL;  // the abort procedure lets everything wait until the dialog exists
    Cancelled = false;
    SetAbortProc((HDC)printer, PrintAbortProc);
    StatusDialog = CreateDialogParamA(ShellLink.instance, MAKEINTRESOURCEA(IDD_PRINTSTATUS), ShellLink.mainWindow(),
                                      StatusDialogProc, 0);
    // Painted now: the job's calls can hold this thread for seconds without a message being read.
    if (StatusDialog != NULL)
        UpdateWindow(StatusDialog);
}

int StartDocument(PrinterContext printer, const char* documentName)
{
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = documentName;
    return StartDocA((HDC)printer, &document);
}

int StartOnePage(PrinterContext printer)
{
    return StartPage((HDC)printer);
}

int DrawImage(PrinterContext printer, const PrintLayout& layout, const uint8_t* info, const uint8_t* pixels,
              int32_t width, int32_t height)
{
    HDC dc = (HDC)printer;
    SetStretchBltMode(dc, COLORONCOLOR);
    return StretchDIBits(dc, layout.drawX, layout.drawY, layout.drawW, layout.drawH, 0, 0, width, height, pixels,
                         (const BITMAPINFO*)info, DIB_RGB_COLORS, SRCCOPY);
}

int EndOnePage(PrinterContext printer)
{
    return EndPage((HDC)printer);
}

int EndDocument(PrinterContext printer)
{
    return EndDoc((HDC)printer);
}

int AbortDocument(PrinterContext printer)
{
    return AbortDoc((HDC)printer);
}

void EndStatus()
{
    // Ending a modeless dialog only hides it; the window itself goes with the job.
    if (StatusDialog != NULL && IsWindow(StatusDialog))
        DestroyWindow(StatusDialog);
    StatusDialog = NULL;
}

bool JobCancelled()
{
    return Cancelled;
}

void Release(PrinterContext printer, PrintClipRegion region)
{
    DeleteDC((HDC)printer);
    if (region != NULL)
        DeleteObject((HRGN)region);
}

}  // namespace

PrintLayerRecord PrintLayer = {OpenPrinterContext, CanStretchBitmaps, ReadDevice, ScreenSize, ClipToBox,
                               BeginStatus, StartDocument, StartOnePage, DrawImage, EndOnePage, EndDocument,
                               AbortDocument, EndStatus, JobCancelled, Release};
