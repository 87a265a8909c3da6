// Lists the files of a numbered series with FindFirstFileA / FindNextFileA.
#include "actions/series_listing.h"

#include <windows.h>

#include <cstdio>

namespace {

void ListSeries(const char* folder, const char* base, DirectoryVisitor visit, void* context)
{
    // Every digit count and both extensions at once: the names are filtered again.
    char pattern[SequentialNameSize];
    int length = std::snprintf(pattern, sizeof pattern, "%s\\%s*", folder, base);
    if (length < 0 || static_cast<size_t>(length) >= sizeof pattern)
        return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        visit(found.cFileName, context);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

DirectoryLister SeriesLister = ListSeries;
