// Looking up a control's help text in the table the resources hold.
#include "shell/help_texts.h"

#include <cstring>

bool FindHelpText(const uint8_t* table, size_t size, uint32_t id, char* text, size_t capacity)
{
    if (capacity > 0)
        text[0] = '\0';
    size_t at = 0;
    while (size - at >= 2) {
        uint32_t recordId = table[at] | uint32_t(table[at + 1]) << 8;
        const uint8_t* start = table + at + 2;
        const void* end = std::memchr(start, 0, size - at - 2);
        if (end == nullptr)
            return false;
        size_t length = static_cast<const uint8_t*>(end) - start;
        if (recordId == id) {
            if (capacity == 0)
                return false;
            if (length > capacity - 1)
                length = capacity - 1;
            std::memcpy(text, start, length);
            text[length] = '\0';
            return true;
        }
        at += 2 + length + 1;
    }
    return false;
}
