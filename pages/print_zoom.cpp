// Scan and bounds of the zoom field.
#include "pages/print_zoom.h"

#include <cstdlib>
#include <cstring>

int32_t ZoomFromText(const char* text, int32_t current, bool* clamped)
{
    // Only the first nine characters count, which also keeps the number inside 32 bits.
    char head[ZoomTextSize];
    std::strncpy(head, text != nullptr ? text : "", ZoomTextSize - 1);
    head[ZoomTextSize - 1] = 0;

    int32_t zoom = current;
    char* end = nullptr;
    long scanned = std::strtol(head, &end, 10);
    if (end != head)
        zoom = static_cast<int32_t>(scanned);

    *clamped = false;
    if (zoom < ZoomLowest) {
        zoom = ZoomLowest;
        *clamped = true;
    } else if (zoom > ZoomHighest) {
        zoom = ZoomHighest;
        *clamped = true;
    }
    return zoom;
}
