// Cutting texts of the program's code page between characters, so UTF-8 names stay well-formed.
#include "settings/text_size.h"

#include <cstring>

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte opens, 0 for a byte that opens none.
size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The length of the start of text (length bytes) without the sequence it ends in when that one
// is a well-formed beginning whose remaining bytes lie past the end. Reads no byte after it.
size_t CompleteLength(const char* text, size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t back = 1; back <= 3 && back <= length; ++back) {
        size_t start = length - back;
        if (IsContinuation(bytes[start]))
            continue;
        return SequenceLength(bytes[start]) > back ? start : length;
    }
    return length;
}

}  // namespace

size_t Utf8CutBefore(const char* text, size_t length, size_t limit)
{
    if (limit >= length)
        return length;
    // Only a continuation byte at the cut can belong to the character before it.
    if (!IsContinuation(static_cast<unsigned char>(text[limit])))
        return limit;
    return CompleteLength(text, limit);
}

size_t Utf8CutAfter(const char* text, size_t length, size_t at)
{
    if (at >= length)
        return length;
    if (!IsContinuation(static_cast<unsigned char>(text[at])))
        return at;
    size_t start = CompleteLength(text, at);
    if (start == at)
        return at;
    size_t end = start + SequenceLength(static_cast<unsigned char>(text[start]));
    return end < length ? end : length;
}

size_t CopyTextCut(char* out, size_t size, const char* text)
{
    if (size == 0)
        return 0;
    size_t length = 0;
    if (text) {
        // Never read past the part that can be kept: the source need not be terminated there.
        while (length < size - 1 && text[length] != '\0')
            ++length;
        if (length == size - 1)
            length = CompleteLength(text, length);  // the text may go on: never keep half a character
        std::memmove(out, text, length);
    }
    out[length] = '\0';
    return length;
}
