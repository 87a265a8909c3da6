// Composes the places of the manual's contents page and names why opening it failed.
#include "shell/manual_location.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// Builds up to two candidate paths as plain text and turns shell result codes into messages; it
// keeps no state and never checks whether a path exists.
static const char ContentsPage[] = "Manual\\index.html";

// folder[0..length) + "\" + the contents page into out; false when it does not fit.
static bool Compose(const char* folder, size_t length, char* out)
{
    while (length > 0 && folder[length - 1] == '\\')
        --length;
    // The precision is needed because folder may point into a longer module path that does not end
    // at length.
    int written = snprintf(out, ManualPathSize, "%.*s\\%s", (int)length, folder, ContentsPage);
    // snprintf returns the length the whole text needs, so 260 or more means it was cut.
    return written > 0 && written < ManualPathSize;
}

static bool SameFile(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b))
            return false;
    // Equal only if both ended together: "ab" against "abc" compares 0 with 'c'.
    return *a == *b;
}

ManualCandidates FindManualCandidates(const char* appPath, const char* modulePath)
{
    ManualCandidates found = {};
    // A path that does not fit leaves count at 0, so the next candidate takes this slot.
    if (appPath && *appPath && Compose(appPath, strlen(appPath), found.path[found.count]))
        ++found.count;
    const char* slash = modulePath ? strrchr(modulePath, '\\') : nullptr;
    if (slash) {
        char beside[ManualPathSize];
        // path[0] is compared only once it has been filled.
        if (Compose(modulePath, (size_t)(slash - modulePath), beside) &&
            !(found.count > 0 && SameFile(beside, found.path[0]))) {
            strcpy(found.path[found.count], beside);
            ++found.count;
        }
    }
    return found;
}

const char* ManualOpenFailure(unsigned shellResult)
{
    switch (shellResult) {
    case 27:  // SE_ERR_ASSOCINCOMPLETE
    case 31:  // SE_ERR_NOASSOC
        return "No program is set up to open web pages (.html files).";
    case 26:  // SE_ERR_SHARE
        return "Another program holds the file.";
    case 28:  // SE_ERR_DDETIMEOUT
    case 29:  // SE_ERR_DDEFAIL
    case 30:  // SE_ERR_DDEBUSY
        return "The web browser did not answer.";
    case 32:  // SE_ERR_DLLNOTFOUND
        return "A part of the web browser is missing.";
    }
    // Other codes, such as 2 (file not found), end here.
    return nullptr;
}
