// The Print page's zoom field: the number at the start of its text, kept between 1 and 1000.
#ifndef PICTROVE_PRINT_ZOOM_H
#define PICTROVE_PRINT_ZOOM_H

#include <cstdint>

// At most this many characters of the field are read (and a terminating zero).
enum { ZoomTextSize = 10, ZoomLowest = 1, ZoomHighest = 1000 };

// The zoom after the field reads `text`: the decimal integer at its start (leading blanks and a
// sign allowed), or `current` when the text does not start with one; then held to 1..1000.
// `clamped` tells whether the field must be rewritten with the returned value.
int32_t ZoomFromText(const char* text, int32_t current, bool* clamped);

#endif
