// Lists the files of a numbered series with FindFirstFileW / FindNextFileW, the names given back in the program's code page.
#include "actions/series_listing.h"

#include <windows.h>

#include <cstdio>

#include "settings/text_size.h"
#include "core/wide_text.h"

namespace {

void ListSeries(const char* folder, const char* base, DirectoryVisitor visit, void* context)
{
    // Every digit count and both extensions at once: the names are filtered again.
    char pattern[SequentialNameSize];
    int length = std::snprintf(pattern, sizeof pattern, "%s\\%s*", folder, base);
    if (length < 0 || static_cast<size_t>(length) >= sizeof pattern)
        return;
    // The wide form: the ANSI record's 260 bytes cannot hold every UTF-8 name a folder can.
    wchar_t widePattern[SequentialNameSize];
    if (!ToWideText(pattern, widePattern, SequentialNameSize))
        return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widePattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // A name the code page cannot write (an older system's) can belong to no series of ours.
        char name[PathTextSize];
        if (FromWideText(found.cFileName, name, sizeof name))
            visit(name, context);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

DirectoryLister SeriesLister = ListSeries;
