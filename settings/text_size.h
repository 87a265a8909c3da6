// Room for names and paths in the program's code page, which is UTF-8 where the system allows it.
#ifndef PICTROVE_TEXT_SIZE_H
#define PICTROVE_TEXT_SIZE_H

#include <cstddef>

// A name or path of up to 259 UTF-16 units: a unit takes at most three bytes in UTF-8 (a pair
// of units, four), so 777 bytes and the terminating zero hold any of them. Older code pages
// need no more than two bytes a character.
enum { NameUnitLimit = 259, PathTextSize = 3 * NameUnitLimit + 1 };

// The largest n <= limit at which `text` (length bytes) may be cut without splitting a UTF-8
// sequence: where byte `limit` continues a sequence begun before it, the cut moves to that
// sequence's start. Bytes that are no such sequence (another code page's text) are cut where
// asked.
size_t Utf8CutBefore(const char* text, size_t length, size_t limit);
// The smallest n >= at that is not inside a well-formed UTF-8 sequence, at most length.
size_t Utf8CutAfter(const char* text, size_t length, size_t at);
// Copies at most size - 1 bytes of text into out, cut between characters, and terminates it.
// A null text counts as empty. No byte past the kept part is read, so a cut text that ends in
// the first byte of a sequence loses that byte, also when it is another code page's character. Returns the bytes copied;
// does nothing when size is 0. A text that fits is copied whole.
size_t CopyTextCut(char* out, size_t size, const char* text);

#endif
