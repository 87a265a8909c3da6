// Copying a text into a fixed-size buffer, cut to fit and always terminated.
#include "pages/text_cut.h"

#include <cstring>

size_t CopyCut(char* target, size_t targetSize, const char* text)
{
    if (targetSize == 0)
        return 0;
    size_t length = 0;
    if (text) {
        // Never read past the part that can be kept: the source need not be terminated there.
        while (length < targetSize - 1 && text[length] != '\0')
            ++length;
        std::memmove(target, text, length);
    }
    target[length] = '\0';
    return length;
}
