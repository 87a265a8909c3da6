// Host stand-in for the warning message box: keeps every warning text so tests can read them.
#ifndef PICTROVE_REPORT_HOST_H
#define PICTROVE_REPORT_HOST_H

#include <string>
#include <vector>

// Every text ShowWarning produced since the last ClearRecordedWarnings, oldest first.
const std::vector<std::string>& RecordedWarnings();
void ClearRecordedWarnings();

#endif
