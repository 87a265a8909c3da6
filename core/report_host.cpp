// The host's reporting platform: warnings recorded instead of shown, the C library's texts for system codes.
#include "core/report_host.h"

#include <cstdio>
#include <cstring>

#include "core/report.h"

// Built on first use, so a warning from another file's static initialiser still finds it.
static std::vector<std::string>& Recorded()
{
    static std::vector<std::string> texts;
    return texts;
}

static void RecordWarning(const char* text)
{
    Recorded().push_back(text);
}

WarningSinkProc WarningSink = RecordWarning;

const std::vector<std::string>& RecordedWarnings()
{
    return Recorded();
}

void ClearRecordedWarnings()
{
    Recorded().clear();
}

static void LibraryErrorText(uint32_t code, char* text, uint32_t size)
{
    std::snprintf(text, size, "%s.", std::strerror(static_cast<int>(code)));
}

SystemErrorTextProc DescribeSystemError = LibraryErrorText;
