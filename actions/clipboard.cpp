// The copy action: the converted capture onto the clipboard as a PNG file and as device-independent bitmaps of both header versions.
#include "actions/actions.h"
#include "actions/clipboard_block.h"
#include "actions/clipboard_layer.h"
#include "core/capture_buffer.h"
#include "core/png_encode.h"
#include "core/report.h"
#include "core/resolution.h"

#include <cstdlib>
#include <cstring>

namespace {

struct ClipboardItem {
    ClipboardFormat format;
    uint64_t size;
    ClipboardBlock block;
};

void ReleaseFrom(ClipboardItem* items, int from, int count)
{
    for (int i = from; i < count; ++i)
        if (items[i].block)
            ClipboardLayer.release(items[i].block);
}

// Obtains and fills the block of each item; false, with the blocks obtained so far still in
// items, when memory runs out.
bool FillItems(ClipboardItem* items, int count, const PngBlock& png)
{
    for (int i = 0; i < count; ++i) {
        ClipboardItem& item = items[i];
        item.block = item.size <= UINT32_MAX ? ClipboardLayer.obtain(static_cast<uint32_t>(item.size)) : nullptr;
        uint8_t* bytes = item.block ? ClipboardLayer.lock(item.block) : nullptr;
        if (!bytes)
            return false;
        const uint8_t* info = CaptureBuffer.ConvertedInfo;
        const uint8_t* pixels = CaptureBuffer.ConvertedPixels;
        switch (item.format) {
        case ClipboardPng:
            std::memcpy(bytes, png.bytes, png.size);
            break;
        case ClipboardDibV5:
            FillClipboardV5Block(info, pixels, bytes);
            break;
        case ClipboardDib:
            FillClipboardBlock(info, pixels, bytes);
            break;
        }
        ClipboardLayer.unlock(item.block);
    }
    return true;
}

}  // namespace

int CopyCapture()
{
    if (!HasCapture())
        return 1;
    FillCaptureResolution();
    // Made before the clipboard is opened: every other program waits while it is open.
    PngBlock png = {nullptr, 0};
    const int32_t encoded = EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png);
    if (encoded == -1) {
        ShowWarning("Not enough memory!");
        return -2;
    }
    ClipboardItem items[ClipboardFormatCount];
    int count = 0;
    // An image the encoder takes no such picture (never a converted capture) still goes as bitmaps.
    if (encoded == 0)
        items[count++] = {ClipboardPng, png.size, nullptr};
    items[count++] = {ClipboardDibV5, ClipboardV5BlockSize(CaptureBuffer.ConvertedInfo), nullptr};
    items[count++] = {ClipboardDib, ClipboardBlockSize(CaptureBuffer.ConvertedInfo), nullptr};

    if (!ClipboardLayer.open()) {
        std::free(png.bytes);
        ShowWarning("Could not open clipboard!");
        return -1;
    }
    // The former content is gone from here on, also when a later step fails.
    ClipboardLayer.empty();
    const bool filled = FillItems(items, count, png);
    std::free(png.bytes);
    if (!filled) {
        ReleaseFrom(items, 0, count);
        ClipboardLayer.close();
        ShowWarning("Not enough memory!");
        return -2;
    }
    for (int i = 0; i < count; ++i) {
        if (!ClipboardLayer.set(items[i].format, items[i].block)) {
            // The refused block and those not handed over yet are still ours; the ones taken go
            // with the clipboard's content, so no part of the copy is left on it.
            ReleaseFrom(items, i, count);
            ClipboardLayer.empty();
            ClipboardLayer.close();
            ShowWarning("Could not copy the image to the clipboard!");
            return -3;
        }
    }
    ClipboardLayer.close();
    return 0;
}
