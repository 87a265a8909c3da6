// Copying a text into a fixed-size buffer, cut to fit and always terminated.
#ifndef PICTROVE_TEXT_CUT_H
#define PICTROVE_TEXT_CUT_H

#include <cstddef>

// Copies at most targetSize - 1 bytes of `text` into `target`, never half a UTF-8 character,
// and terminates it; a null text counts as empty. Returns the number of bytes copied. Does
// nothing when targetSize is 0.
size_t CopyCut(char* target, size_t targetSize, const char* text);

#endif
