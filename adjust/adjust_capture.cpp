// What the adjust dialog and its opener do to the capture: crop, colour depth, and keeping or undoing the result.
#include "adjust/adjust_capture.h"

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"

int32_t ConvertedWidth()
{
    return HasCapture() ? LoadInfoHeader(CaptureBuffer.ConvertedInfo).width : 0;
}

int32_t ConvertedHeight()
{
    return HasCapture() ? LoadInfoHeader(CaptureBuffer.ConvertedInfo).height : 0;
}

int32_t ConvertOrKeep(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode)
{
    bool had = HasCapture();
    int32_t oldLeft = CaptureBuffer.CropLeft, oldTop = CaptureBuffer.CropTop;
    int32_t oldWidth = CaptureBuffer.CropWidth, oldHeight = CaptureBuffer.CropHeight;
    int32_t oldMode = CaptureBuffer.CurrentMode;
    int32_t result = ConvertCapture(left, top, width, height, mode);
    // -3 leaves the buffer as it was; -1 and -2 have released the old image.
    if ((result == -1 || result == -2) && had)
        ConvertCapture(oldLeft, oldTop, oldWidth, oldHeight, oldMode);
    return result;
}

int32_t CropCapture(const int32_t crop[4])
{
    if (!HasCapture())
        return 1;
    return ConvertOrKeep(CaptureBuffer.CropLeft + crop[0], CaptureBuffer.CropTop + crop[1], crop[2] - crop[0],
                         crop[3] - crop[1], CaptureBuffer.CurrentMode);
}

int32_t ChangeCaptureMode(int32_t mode)
{
    if (!HasSourceImage())
        return 1;
    return ConvertOrKeep(CaptureBuffer.CropLeft, CaptureBuffer.CropTop, CaptureBuffer.CropWidth,
                         CaptureBuffer.CropHeight, mode);
}

bool CropIsWholeImage(const int32_t crop[4], int32_t width, int32_t height)
{
    return crop[0] == 0 && crop[1] == 0 && crop[2] == width && crop[3] == height;
}

void SettleAdjustResult(int32_t result)
{
    CaptureBufferRecord& buffer = CaptureBuffer;
    if (result == 1 && HasCapture()) {
        buffer.CommittedLeft = static_cast<uint16_t>(buffer.CropLeft);
        buffer.CommittedTop = static_cast<uint16_t>(buffer.CropTop);
        buffer.CommittedWidth = static_cast<uint16_t>(buffer.CropWidth);
        buffer.CommittedHeight = static_cast<uint16_t>(buffer.CropHeight);
        buffer.CommittedMode = static_cast<uint16_t>(buffer.CurrentMode);
        buffer.CaptureUnsaved = 1;
        buffer.SequentialSaved = 0;
        return;
    }
    bool differs = buffer.CropLeft != buffer.CommittedLeft || buffer.CropTop != buffer.CommittedTop ||
                   buffer.CropWidth != buffer.CommittedWidth || buffer.CropHeight != buffer.CommittedHeight ||
                   buffer.CurrentMode != buffer.CommittedMode;
    // A conversion that failed inside the dialog may have left no converted image at all: the
    // committed picture is rebuilt then too, while the grabbed image is still there.
    if (HasSourceImage() && (differs || !HasCapture()))
        ConvertCapture(buffer.CommittedLeft, buffer.CommittedTop, buffer.CommittedWidth, buffer.CommittedHeight,
                       buffer.CommittedMode);
}
