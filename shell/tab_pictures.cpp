// Resamples the tab strip's pictures to the display's scale, the key colour made transparent.
#include "shell/tab_pictures.h"

namespace {

enum { Points = 4 };   // a side's sample points per output pixel

// The source coordinate of sample point `point` of output pixel `at`, in a picture's own axis.
int SourceAt(int at, int point, int fromSize, int size)
{
    return ((at * Points + point) * 2 + 1) * fromSize / (2 * Points * size);
}

}  // namespace

void ScalePictureStrip(const uint32_t* from, int fromSize, int count, uint32_t key, uint32_t* to, int size)
{
    if (fromSize <= 0 || count <= 0 || size <= 0)
        return;
    const int fromStride = fromSize * count, toStride = size * count;
    for (int picture = 0; picture < count; ++picture)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                unsigned red = 0, green = 0, blue = 0, opaque = 0;
                for (int j = 0; j < Points; ++j)
                    for (int i = 0; i < Points; ++i) {
                        int sx = picture * fromSize + SourceAt(x, i, fromSize, size);
                        uint32_t pixel = from[SourceAt(y, j, fromSize, size) * fromStride + sx] & 0xFFFFFFu;
                        if (pixel == (key & 0xFFFFFFu))
                            continue;
                        red += (pixel >> 16) & 0xFF;
                        green += (pixel >> 8) & 0xFF;
                        blue += pixel & 0xFF;
                        ++opaque;
                    }
                const unsigned all = Points * Points;
                // Premultiplied: the colour sums over all points are the colour times the alpha.
                uint32_t alpha = (255 * opaque + all / 2) / all;
                to[y * toStride + picture * size + x] = alpha << 24 | ((red + all / 2) / all) << 16 |
                                                        ((green + all / 2) / all) << 8 | ((blue + all / 2) / all);
            }
}
