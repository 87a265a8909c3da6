// Selecting from the keyboard: key meanings, pointer steps kept on the screen, the last region clipped.
#include "capture/keyboard_select.h"

#include <algorithm>

OverlayKey OverlayKeyOf(uint32_t virtualKey, bool control, bool alt)
{
    // Tested before the modifiers, since the next check would turn Escape with Control or Alt held
    // into None.
    if (virtualKey == KeyEscape)
        return OverlayKey::Cancel;
    if (control || alt)
        return OverlayKey::None;
    switch (virtualKey) {
    case KeyReturn: return OverlayKey::Click;
    case KeyLeft:
    case KeyUp:
    case KeyRight:
    case KeyDown: return OverlayKey::Step;
    case KeyMagnifier: return OverlayKey::ToggleMagnifier;
    case KeyLastRegion: return OverlayKey::LastRegion;
    default: return OverlayKey::None;
    }
}

// Takes typed characters, which come in either case, while OverlayKeyOf compares virtual-key
// codes, which are the capitals alone.
bool IsCommandCharacter(unsigned int character)
{
    return character == 'm' || character == 'M' || character == 'r' || character == 'R';
}

void StepPointer(uint32_t arrowKey, bool shift, CaptureRect screen, int32_t* x, int32_t* y)
{
    const int32_t step = shift ? 10 : 1;
    // 64 bits wide, so a step from the edge of the int32_t range cannot overflow before it is
    // clamped.
    int64_t nx = *x, ny = *y;
    switch (arrowKey) {
    case KeyLeft: nx -= step; break;
    case KeyRight: nx += step; break;
    case KeyUp: ny -= step; break;
    case KeyDown: ny += step; break;
    default: return;
    }
    // An empty screen has no pixel to clamp to, so the point stays put. Otherwise, with right at
    // 1920, a Shift step from 1915 gives 1925 and ends on 1919.
    if (screen.right <= screen.left || screen.bottom <= screen.top)
        return;
    *x = int32_t(std::max<int64_t>(screen.left, std::min<int64_t>(nx, int64_t(screen.right) - 1)));
    *y = int32_t(std::max<int64_t>(screen.top, std::min<int64_t>(ny, int64_t(screen.bottom) - 1)));
}

bool LastRegionSelection(int32_t x, int32_t y, int32_t width, int32_t height, CaptureRect screen,
                         CaptureRect* selection)
{
    if (width <= 0 || height <= 0)
        return false;
    const int64_t left = std::max<int64_t>(x, screen.left);
    const int64_t top = std::max<int64_t>(y, screen.top);
    // Right and bottom are exclusive until stored: x -50 and width 200 on a screen starting at 0
    // give 0 to 150, stored as 0 to 149.
    const int64_t right = std::min<int64_t>(int64_t(x) + width, screen.right);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + height, screen.bottom);
    if (right <= left || bottom <= top)
        return false;
    *selection = {int32_t(left), int32_t(top), int32_t(right - 1), int32_t(bottom - 1)};
    return true;
}

void RegionOfSelection(CaptureRect selection, int32_t* x, int32_t* y, int32_t* width, int32_t* height)
{
    // The + 1 below undoes the inclusive edges: 10 to 19 is stored as width 10, which
    // LastRegionSelection turns back into 10 to 19.
    const CaptureRect s = OrderRect(selection);
    *x = s.left;
    *y = s.top;
    *width = int32_t(int64_t(s.right) - s.left + 1);
    *height = int32_t(int64_t(s.bottom) - s.top + 1);
}
