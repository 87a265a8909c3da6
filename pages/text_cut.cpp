// Copying a text into a fixed-size buffer, cut to fit and always terminated.
#include "pages/text_cut.h"

#include "settings/text_size.h"

size_t CopyCut(char* target, size_t targetSize, const char* text)
{
    return CopyTextCut(target, targetSize, text);
}
