// The printer calls behind the print job (CreateDCA ... DeleteDC in the program), and the job's cancel state.
#ifndef PICTROVE_PRINT_LAYER_H
#define PICTROVE_PRINT_LAYER_H

#include <cstdint>

#include "actions/print_layout.h"

typedef void* PrinterContext;
typedef void* PrintClipRegion;

struct PrintLayerRecord {
    PrinterContext (*open)(const char* printerName);           // null when no context can be made
    bool (*canStretchBitmaps)(PrinterContext printer);         // RASTERCAPS has RC_STRETCHDIB
    void (*readDevice)(PrinterContext printer, PrinterDeviceValues* values);
    void (*screenSize)(int32_t* width, int32_t* height);       // of the monitor the capture was taken on
    PrintClipRegion (*clip)(PrinterContext printer, const PrintLayout& layout);  // made the clip region
    void (*beginStatus)(PrinterContext printer);               // abort procedure, then the status dialog
    int (*startDoc)(PrinterContext printer, const char* documentName);
    int (*startPage)(PrinterContext printer);
    // Colour-on-colour stretch of the whole image into the layout's rectangle; 0 when refused.
    int (*draw)(PrinterContext printer, const PrintLayout& layout, const uint8_t* info, const uint8_t* pixels,
                int32_t width, int32_t height);
    int (*endPage)(PrinterContext printer);
    int (*endDoc)(PrinterContext printer);
    int (*abortDoc)(PrinterContext printer);
    void (*endStatus)();                                       // closes the status dialog
    // True once the status dialog's "Cancel" was chosen in the job under way (beginStatus clears it).
    bool (*cancelled)();
    void (*release)(PrinterContext printer, PrintClipRegion region);  // region may be null
};

// The platform's printing; tests may swap its procedures.
extern PrintLayerRecord PrintLayer;

#endif
