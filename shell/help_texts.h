// The table of the controls' help texts in the resources: looking up one control's text.
#ifndef PICTROVE_HELP_TEXTS_H
#define PICTROVE_HELP_TEXTS_H

#include <cstddef>
#include <cstdint>

// The table is a run of records, one per control: the control id as a 16-bit little-endian
// number, then the text in plain ASCII and a zero byte. One byte a character, where a string
// table stores two.
//
// Copies the text of `id` into `text` (at most `capacity` bytes, zero-terminated, cut to fit)
// and gives true; false, with `text` empty, when the table has no such record or ends inside one.
bool FindHelpText(const uint8_t* table, size_t size, uint32_t id, char* text, size_t capacity);

#endif
