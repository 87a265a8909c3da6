// Timings of the overlay's drawing at 3840 x 2160: what one pointer move repaints, and the whole picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "capture/overlay_scene.h"

namespace {

const int32_t Width = 3840;
const int32_t Height = 2160;

struct Screens {
    std::vector<uint32_t> frozen, target, label;
    OverlayLayers layers;
    PixelImage target_image;
    Screens() : frozen(size_t(Width) * Height), target(size_t(Width) * Height), label(140 * 13, 0x00202020)
    {
        uint32_t noise = 12345;
        for (uint32_t& p : frozen) {
            noise = noise * 1103515245u + 12345u;
            p = noise >> 8;
        }
        // Bottom-up, as the frozen screen's section is; the back buffer is top-down.
        layers.frozen = {frozen.data() + size_t(Height - 1) * Width, Width, Height, -ptrdiff_t(Width)};
        layers.label = {label.data(), 140, 13, 140};
        layers.hint = {nullptr, 0, 0, 0};
        target_image = {target.data(), Width, Height, Width};
    }
};

OverlayScene SceneAt(int32_t x, int32_t y, bool magnifier)
{
    OverlayScene scene = {};
    scene.hasBright = true;
    scene.bright = BrightOfSelection({100, 100, x, y});
    scene.magnifier = magnifier;
    scene.pointerX = x;
    scene.pointerY = y;
    scene.labelStamp = uint32_t(x * 7 + y);
    int32_t w, h;
    PanelSize(magnifier, 140, 13, &w, &h);
    scene.hasPanel = true;
    scene.panel = PlacePanel(x, y, w, h, Width, Height);
    return scene;
}

// The pointer stretches a large selection by one pixel each step, as a drag does: the dirty areas
// are found and drawn into the back buffer (the screen copy of those areas is the platform's).
void BM_OverlayPointerMove(benchmark::State& state)
{
    static Screens screens;
    const bool magnifier = state.range(0) != 0;
    int32_t x = 3000, y = 1800;
    OverlayScene before = SceneAt(x, y, magnifier);
    ComposeOverlayArea(before, screens.layers, screens.target_image, {0, 0, Width, Height});
    for (auto _ : state) {
        x = x == 3400 ? 3000 : x + 1;
        y = y == 2000 ? 1800 : y + 1;
        const OverlayScene after = SceneAt(x, y, magnifier);
        CaptureRect areas[MaxDirtyAreas];
        const int count = DirtyAreas(before, after, Width, Height, areas);
        for (int i = 0; i < count; ++i)
            ComposeOverlayArea(after, screens.layers, screens.target_image, areas[i]);
        before = after;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OverlayPointerMove)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The whole picture, as when the overlay opens or is repainted after another window came and went.
void BM_OverlayWholePicture(benchmark::State& state)
{
    static Screens screens;
    const OverlayScene scene = SceneAt(3000, 1800, true);
    for (auto _ : state) {
        ComposeOverlayArea(scene, screens.layers, screens.target_image, {0, 0, Width, Height});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OverlayWholePicture)->Unit(benchmark::kMillisecond);

}  // namespace
