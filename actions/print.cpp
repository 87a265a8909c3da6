// The print action: the converted capture on one page of the chosen printer, laid out inside the margins.
#include "actions/actions.h"
#include "actions/print_layer.h"
#include "actions/print_layout.h"
#include "actions/printers.h"
#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/report.h"

bool PrintJobActive = false;

namespace {

// Document, page, drawing and their end, between the status dialog's opening and closing. 0 when the
// page went out whole; ActionDoneUnnoticed when the user cancelled (nothing went to the printer)
// or the driver refused the picture (the page went out empty, and its warning has said so).
int SpoolPage(PrinterContext printer, const PrintLayout& layout, int32_t width, int32_t height)
{
    bool documentStarted = PrintLayer.startDoc(printer, "Pictrove") > 0;
    if (!documentStarted || PrintLayer.startPage(printer) <= 0) {
        if (documentStarted)
            PrintLayer.abortDoc(printer);  // an open document would otherwise stay in the spooler
        // The abort procedure's "stop" answer also fails the start: the user cancelled, nothing failed.
        if (PrintLayer.cancelled())
            return ActionDoneUnnoticed;
        ShowWarning("Could not initialize printer!");
        return -1;
    }

    bool pictureRefused = false;
    if (PrintLayer.draw(printer, layout, CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, width, height) == 0) {
        pictureRefused = true;
        ShowWarning("The printer driver doesn't support the selected bitmap format!");
    }

    if (PrintLayer.cancelled()) {
        // Neither the page nor the document is ended; the platform drops the job on the abort
        // procedure's answer, and aborting it here makes sure of it.
        PrintLayer.abortDoc(printer);
        return ActionDoneUnnoticed;
    }
    if (PrintLayer.endPage(printer) <= 0) {
        PrintLayer.abortDoc(printer);
        if (PrintLayer.cancelled())
            return ActionDoneUnnoticed;
        ShowWarning("Could not complete the print job!");
        return -2;
    }
    // A queue that refuses the job answers here; that is no printed page.
    if (PrintLayer.endDoc(printer) <= 0) {
        if (PrintLayer.cancelled())
            return ActionDoneUnnoticed;
        ShowWarning("Could not complete the print job!");
        return -2;
    }
    return pictureRefused || PrintLayer.cancelled() ? ActionDoneUnnoticed : 0;
}

}  // namespace

int PrintCapture()
{
    if (!HasCapture())
        return 1;
    // Asked again from the middle of a job (its messages are dispatched while it spools): the
    // status dialog is already up, and one job's cancel state and dialog cannot serve two.
    if (PrintJobActive)
        return -1;
    const char* name = ChosenPrinterName();
    if (name == nullptr) {
        ShowWarning("No printer specified!\nPlease check the print options.");
        return -1;  // a missing setting, as with the other actions: not done
    }

    PrinterContext printer = PrintLayer.open(name);
    if (printer == nullptr) {
        ShowWarning("Could not initialize printer!");
        return -1;
    }
    if (!PrintLayer.canStretchBitmaps(printer)) {
        ShowWarning("The selected printer can not print bitmaps!");
        PrintLayer.release(printer, nullptr);
        return -1;
    }

    PrinterDeviceValues device = {};
    PrintLayer.readDevice(printer, &device);
    int32_t screenW = 0, screenH = 0;
    PrintLayer.screenSize(&screenW, &screenH);
    BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
    int32_t width = header.width;
    int32_t height = header.height < 0 ? -header.height : header.height;
    PrintLayout layout = ComputePrintLayout(device, screenW, screenH, width, height);
    if (!LayoutHasRoom(layout)) {
        ShowWarning("The page margins leave no room on the page!\nPlease check the print options.");
        PrintLayer.release(printer, nullptr);
        return -1;
    }
    PrintClipRegion region = PrintLayer.clip(printer, layout);

    PrintJobActive = true;
    PrintLayer.beginStatus(printer);
    int result = SpoolPage(printer, layout, width, height);
    PrintLayer.endStatus();
    PrintLayer.release(printer, region);
    PrintJobActive = false;
    return result;
}
