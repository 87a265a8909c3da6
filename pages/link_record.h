// The record a link control keeps with its static window: the static's previous procedure and the target.
#ifndef PICTROVE_LINK_RECORD_H
#define PICTROVE_LINK_RECORD_H

#include <cstddef>
#include <cstdint>

enum { LinkTargetSize = 256 };  // 255 characters and the terminating zero

struct LinkRecord {
    intptr_t previousProcedure;  // the window procedure value the link replaced
    char target[LinkTargetSize];
};

// Where records come from (calloc's contract); a test may put a failing one here.
extern void* (*LinkRecordAllocator)(size_t count, size_t size);

// A zeroed record holding `target` cut to 255 characters; null when memory runs out.
LinkRecord* NewLinkRecord(const char* target);
void FreeLinkRecord(LinkRecord* record);

#endif
