// The host's default warning sink: records the texts instead of showing a message box.
#include "core/warning_host.h"

#include "shell/warning.h"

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
