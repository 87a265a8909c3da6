// The clipboard calls behind the copy (OpenClipboard ... CloseClipboard in the program).
#ifndef PICTROVE_CLIPBOARD_LAYER_H
#define PICTROVE_CLIPBOARD_LAYER_H

#include <cstdint>

typedef void* ClipboardBlock;

// The formats the copy puts on the clipboard, in the order they are set: the registered "PNG"
// (browsers, office and chat programs paste it as a lossless picture), CF_DIBV5 and CF_DIB.
enum ClipboardFormat { ClipboardPng, ClipboardDibV5, ClipboardDib };
enum { ClipboardFormatCount = 3 };

struct ClipboardLayerRecord {
    bool (*open)();                               // owned by the main window; false when held elsewhere
    void (*empty)();
    ClipboardBlock (*obtain)(uint32_t bytes);     // movable, shareable memory; null on failure
    uint8_t* (*lock)(ClipboardBlock block);       // null on failure
    void (*unlock)(ClipboardBlock block);
    void (*release)(ClipboardBlock block);        // a block the clipboard did not take
    bool (*set)(ClipboardFormat format, ClipboardBlock block);   // hands the block over; false when refused
    void (*close)();
};

// The platform's clipboard; tests may swap its procedures.
extern ClipboardLayerRecord ClipboardLayer;

#endif
