// The record a link control keeps with its static window: the static's previous procedure and the target.
#include "pages/link_record.h"

#include <cstdlib>

#include "pages/text_cut.h"

void* (*LinkRecordAllocator)(size_t count, size_t size) = std::calloc;

LinkRecord* NewLinkRecord(const char* target)
{
    LinkRecord* record = static_cast<LinkRecord*>(LinkRecordAllocator(1, sizeof(LinkRecord)));
    if (record)
        CopyCut(record->target, sizeof record->target, target);
    return record;
}

void FreeLinkRecord(LinkRecord* record)
{
    std::free(record);
}
