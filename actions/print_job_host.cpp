// Host stand-in for the printer calls: no printer can be opened; tests install fakes.
#include "actions/print_layer.h"

namespace {

// Null makes PrintCapture warn and return -1 before it calls any other entry, so the rest matter
// only once a test replaces open.
PrinterContext NoPrinter(const char*) { return nullptr; }
bool NoStretch(PrinterContext) { return false; }
void NoValues(PrinterContext, PrinterDeviceValues* values) { *values = PrinterDeviceValues{}; }
// ComputePrintLayout divides by both values, so a fake printer needs a screenSize of its own.
void NoScreen(int32_t* width, int32_t* height) { *width = *height = 0; }
PrintClipRegion NoClip(PrinterContext, const PrintLayout&) { return nullptr; }
void NoStatus(PrinterContext) {}
int Fail(PrinterContext) { return 0; }
int FailDoc(PrinterContext, const char*) { return 0; }
int FailDraw(PrinterContext, const PrintLayout&, const uint8_t*, const uint8_t*, int32_t, int32_t) { return 0; }
void NoEnd() {}
// With false, SpoolPage reports a failed start as -1 with a warning, not as the user's cancel.
bool NotCancelled() { return false; }
void NoRelease(PrinterContext, PrintClipRegion) {}

}  // namespace

// Filled by position, in PrintLayerRecord's order; Fail serves startPage, endPage, endDoc and
// abortDoc.
PrintLayerRecord PrintLayer = {NoPrinter, NoStretch, NoValues, NoScreen, NoClip, NoStatus, FailDoc, Fail,
                               FailDraw, Fail, Fail, Fail, NoEnd, NotCancelled, NoRelease};
