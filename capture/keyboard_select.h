// Selecting from the keyboard: which key does what on the overlay, pointer steps, the last region.
#ifndef PICTROVE_KEYBOARD_SELECT_H
#define PICTROVE_KEYBOARD_SELECT_H

#include <cstdint>

#include "capture/selection.h"

// Virtual-key codes, numbered as Windows numbers them.
enum : uint32_t {
    KeyReturn = 0x0D,
    KeyEscape = 0x1B,
    KeyLeft = 0x25,
    KeyUp = 0x26,
    KeyRight = 0x27,
    KeyDown = 0x28,
    KeyMagnifier = 'M',
    KeyLastRegion = 'R',
};

enum class OverlayKey { None, Cancel, Click, Step, ToggleMagnifier, LastRegion };

// What a key press does on the overlay. With Control or Alt held only Escape counts, so that
// Alt+F4 and other system keys keep their meaning.
OverlayKey OverlayKeyOf(uint32_t virtualKey, bool control, bool alt);

// The characters of the command keys: typing them leaves the chosen action letter as it was.
bool IsCommandCharacter(unsigned int character);

// Moves the point by one pixel (ten with Shift) in the arrow's direction, kept on the screen
// (the pixels from left, top to right - 1, bottom - 1). Other keys leave it as it is.
void StepPointer(uint32_t arrowKey, bool shift, CaptureRect screen, int32_t* x, int32_t* y);

// The stored last region (left, top, width, height) clipped to the screen as a Selection (right
// and bottom inclusive). False when there is none or nothing of it lies on the screen.
bool LastRegionSelection(int32_t x, int32_t y, int32_t width, int32_t height, CaptureRect screen,
                         CaptureRect* selection);

// The values to store for a grabbed Selection (right and bottom inclusive).
void RegionOfSelection(CaptureRect selection, int32_t* x, int32_t* y, int32_t* width, int32_t* height);

#endif
