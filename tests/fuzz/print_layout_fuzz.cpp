// Fuzz target: the print layout with any print settings, monitor size, device values, screen and image size.
#include "actions/print_layout.h"
#include "settings/settings.h"
#include "tests/fuzz/fuzz_input.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in = {data, size};
    Settings = DefaultSettings;
    Settings.PrtSize = static_cast<int32_t>(in.Word());
    Settings.PrtZoom = static_cast<int32_t>(in.Word());
    Settings.PrtPos = static_cast<int32_t>(in.Word());
    Settings.PrtNoClip = static_cast<int32_t>(in.Word());
    Settings.PrtMrgTop = in.Float();
    Settings.PrtMrgLft = in.Float();
    Settings.PrtMrgBtm = in.Float();
    Settings.PrtMrgRgt = in.Float();
    Settings.OptMon = static_cast<int32_t>(in.Word());
    Settings.OptMonW = in.Float();
    Settings.OptMonH = in.Float();
    PrinterDeviceValues device;
    device.dpiX = static_cast<int32_t>(in.Word());
    device.dpiY = static_cast<int32_t>(in.Word());
    device.offX = static_cast<int32_t>(in.Word());
    device.offY = static_cast<int32_t>(in.Word());
    device.physW = static_cast<int32_t>(in.Word());
    device.physH = static_cast<int32_t>(in.Word());
    int32_t screenW = static_cast<int32_t>(in.Word());
    int32_t screenH = static_cast<int32_t>(in.Word());
    int32_t imageW = static_cast<int32_t>(in.Word());
    int32_t imageH = static_cast<int32_t>(in.Word());

    PrintLayout layout = ComputePrintLayout(device, screenW, screenH, imageW, imageH);

    // "No clipping" shrinks an image larger than a box that has room, never beyond the box.
    bool roomyBox = std::isfinite(layout.boxW) && std::isfinite(layout.boxH) && layout.boxW > 0 && layout.boxH > 0;
    if (Settings.PrtNoClip != 0 && roomyBox && std::isfinite(layout.destW) && std::isfinite(layout.destH)) {
        FUZZ_CHECK(!(layout.destW > layout.boxW));
        FUZZ_CHECK(!(layout.destH > layout.boxH));
    }
    // A margin is never left below its border.
    FUZZ_CHECK(layout.top >= device.offY && layout.bottom >= device.offY);
    FUZZ_CHECK(layout.left >= device.offX && layout.right >= device.offX);
    if (LayoutHasRoom(layout)) {
        FUZZ_CHECK(layout.clipRight > layout.clipLeft && layout.clipBottom > layout.clipTop);
    }
    return 0;
}
