// A capture's life: the capture kept while a new one is taken, the screen it was taken on, and whether the main window returns.
#include "core/capture_life.h"

#include <cstdlib>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "settings/settings.h"

CaptureGeometry CaptureScreen = {};

namespace {

// The capture a grab would replace, kept whole until the new one is complete.
CaptureBufferRecord KeptCapture;
bool CaptureKept = false;

// What a capture that ends without a new grab puts back: the geometry of the capture still in the
// buffer, and the main window if it was showing.
CaptureGeometry KeptScreen = {};
bool ReshowMainWindow = false;

void ReleaseKeptCapture()
{
    if (!CaptureKept)
        return;
    std::free(KeptCapture.SourceHeader);
    ReleaseSourcePixels(KeptCapture.SourcePixels, KeptCapture.SourceRelease);
    std::free(KeptCapture.ConvertedInfo);
    std::free(KeptCapture.ConvertedPixels);
    CaptureKept = false;
}

}  // namespace

CaptureGeometry GeometryOfMonitor(const MonitorInfo& monitor)
{
    const bool reported = !monitor.primary && monitor.widthMm >= 1 && monitor.widthMm <= 10000 &&
                          monitor.heightMm >= 1 && monitor.heightMm <= 10000;
    CaptureGeometry geometry = {monitor.area, reported ? monitor.widthMm : 0, reported ? monitor.heightMm : 0};
    return geometry;
}

void BeginCapture(const CaptureGeometry& screen, bool mainWindowShown)
{
    KeptScreen = CaptureScreen;
    ReshowMainWindow = mainWindowShown;
    CaptureScreen = screen;
}

bool EndCapture(bool stored)
{
    const bool reshow = !stored && ReshowMainWindow;
    if (!stored)
        CaptureScreen = KeptScreen;
    ReshowMainWindow = false;
    return reshow;
}

void ClearCapture()
{
    ReleaseCaptureImages();
    ReleaseKeptCapture();
    CaptureBuffer.CaptureUnsaved = 0;
}

void AbandonCaptureGrab()
{
    ReleaseCaptureImages();
    if (CaptureKept) {
        CaptureBuffer = KeptCapture;
        CaptureKept = false;
    }
}

namespace {

// The first half of storing a grab, with a pixel block that is new (null: obtained here) or handed
// over (released with `release`, and not taken when this fails).
int32_t StartSource(int32_t width, int32_t height, uint8_t* handed, void (*release)(uint8_t* pixels))
{
    if (CaptureKept) {
        // An earlier grab that was never completed: its blocks go, the kept capture stays kept.
        ReleaseCaptureImages();
    } else {
        KeptCapture = CaptureBuffer;
        CaptureKept = true;
        CaptureBuffer.SourceHeader = nullptr;
        CaptureBuffer.SourcePixels = nullptr;
        CaptureBuffer.SourceRelease = nullptr;
        CaptureBuffer.ConvertedInfo = nullptr;
        CaptureBuffer.ConvertedPixels = nullptr;
        CaptureBuffer.ConvertedBlockBytes = 0;
    }

    size_t image = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    bool fits = width >= 1 && height >= 1 && width <= 65535 && height <= 65535 && image <= SIZE_MAX / 4;
    uint8_t* header = static_cast<uint8_t*>(ObtainCaptureBlock(InfoHeaderSize));
    if (header == nullptr || (handed != nullptr && !fits)) {
        std::free(header);
        AbandonCaptureGrab();
        return header == nullptr ? -1 : -2;
    }
    std::memset(header, 0, InfoHeaderSize);

    uint8_t* pixels = handed != nullptr ? handed : fits ? static_cast<uint8_t*>(ObtainCaptureBlock(image * 4)) : nullptr;
    if (pixels == nullptr) {
        // A header without pixels would pass for a source image; drop it at once.
        std::free(header);
        AbandonCaptureGrab();
        return -2;
    }
    image *= 4;

    BitmapInfoHeader source = {};
    source.size = InfoHeaderSize;
    source.width = width;
    source.height = height;
    source.planes = 1;
    source.bits = 32;
    source.compression = 0;
    source.imageSize = static_cast<uint32_t>(image);
    StoreInfoHeader(header, source);

    CaptureBuffer.SourceHeader = header;
    CaptureBuffer.SourcePixels = pixels;
    CaptureBuffer.SourceRelease = handed != nullptr ? release : nullptr;
    return 0;
}

}  // namespace

int32_t ObtainCaptureSource(int32_t width, int32_t height)
{
    return StartSource(width, height, nullptr, nullptr);
}

int32_t AdoptCaptureSource(int32_t width, int32_t height, uint8_t* pixels, void (*release)(uint8_t* pixels))
{
    return StartSource(width, height, pixels, release);
}

int32_t CompleteCaptureGrab(int32_t screenBits)
{
    int32_t width = SourceWidth();
    int32_t height = SourceHeight();
    int32_t mode = InitialColorMode(Settings.OptDefCol, screenBits);

    CaptureBuffer.CommittedLeft = 0;
    CaptureBuffer.CommittedTop = 0;
    CaptureBuffer.CommittedWidth = static_cast<uint16_t>(width);
    CaptureBuffer.CommittedHeight = static_cast<uint16_t>(height);
    CaptureBuffer.CommittedMode = static_cast<uint16_t>(mode);

    // The capture being replaced offers its converted pixel block to the new image: a next
    // capture of the same screen and mode writes into pages in use instead of taking a fresh
    // block's page faults. The block changes hands only where nothing can fail any more,
    // so a failure still brings that capture back whole, and no memory is held beyond what
    // keeping it holds anyway.
    uint8_t** spare = CaptureKept && KeptCapture.ConvertedInfo != nullptr ? &KeptCapture.ConvertedPixels : nullptr;
    int32_t result = ConvertCaptureReusing(0, 0, width, height, mode, spare, KeptCapture.ConvertedBlockBytes);
    if (result != 0) {
        AbandonCaptureGrab();
        return result;
    }
    // Only now is the previous capture gone, and with it its unsaved mark.
    ReleaseKeptCapture();
    CaptureBuffer.CaptureUnsaved = 0;
    CaptureBuffer.SequentialSaved = 0;
    return 0;
}
