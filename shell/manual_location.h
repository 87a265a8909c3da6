// Where the user's manual is looked for: the contents page in the folder "Manual" of AppPath, else
// of the folder the running program was started from.
#ifndef PICTROVE_MANUAL_LOCATION_H
#define PICTROVE_MANUAL_LOCATION_H

#include <cstddef>

#include "settings/text_size.h"

enum { ManualPathSize = PathTextSize, ManualCandidateCount = 2 };

struct ManualCandidates {
    int count;
    char path[ManualCandidateCount][ManualPathSize];
};

// The contents pages to try, in order: "<appPath>\Manual\index.html" when appPath is not empty
// (trailing backslashes dropped), then "<folder of modulePath>\Manual\index.html" unless it names
// the same file (compared without regard to case). A candidate that would not fit ManualPathSize
// is left out.
ManualCandidates FindManualCandidates(const char* appPath, const char* modulePath);

// The reason a shell "open" of the contents page failed, for the message; ShellExecute's result
// (32 or less) goes in. Null when the system's own text for that code is the better reason.
const char* ManualOpenFailure(unsigned shellResult);

#endif
