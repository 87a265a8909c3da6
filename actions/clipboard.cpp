// The copy action: the converted capture onto the clipboard as one device-independent bitmap block.
#include "actions/actions.h"
#include "actions/clipboard_block.h"
#include "actions/clipboard_layer.h"
#include "core/capture_buffer.h"
#include "core/report.h"
#include "core/resolution.h"

int CopyCapture()
{
    if (!HasCapture())
        return 1;
    FillCaptureResolution();
    if (!ClipboardLayer.open()) {
        ShowWarning("Could not open clipboard!");
        return -1;
    }
    // The former content is gone from here on, also when a later step fails.
    ClipboardLayer.empty();

    uint64_t size = ClipboardBlockSize(CaptureBuffer.ConvertedInfo);
    ClipboardBlock block = size <= UINT32_MAX ? ClipboardLayer.obtain(static_cast<uint32_t>(size)) : nullptr;
    uint8_t* bytes = block ? ClipboardLayer.lock(block) : nullptr;
    if (!bytes) {
        if (block)
            ClipboardLayer.release(block);
        ClipboardLayer.close();
        ShowWarning("Not enough memory!");
        return -2;
    }
    FillClipboardBlock(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, bytes);
    ClipboardLayer.unlock(block);

    if (!ClipboardLayer.setBitmap(block)) {
        // Refused, the block is still ours.
        ClipboardLayer.release(block);
        ClipboardLayer.close();
        ShowWarning("Could not copy the image to the clipboard!");
        return -3;
    }
    ClipboardLayer.close();
    return 0;
}
