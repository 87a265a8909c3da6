// The directory listing behind the sequential save (FindFirstFileA in the program).
#ifndef PICTROVE_SERIES_LISTING_H
#define PICTROVE_SERIES_LISTING_H

#include "actions/sequential_name.h"

// The platform's listing; tests may replace it.
extern DirectoryLister SeriesLister;

#endif
