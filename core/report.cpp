// ShowWarning and the file failures' messages: formats the text safely and passes it to the installed sink.
#include "core/report.h"

#include <cstdarg>
#include <cstdio>

#include "settings/text_size.h"

namespace {

const char NotCreatedHeadline[] = "Couldn't create file:";
const char WriteErrorHeadline[] = "Write error!";

enum { ReasonSize = 512 };

}  // namespace

void ShowWarning(const char* format, ...)
{
    char text[WarningTextSize];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A formatting error leaves the buffer undefined; show an empty text rather than garbage.
    if (length < 0)
        text[0] = '\0';
    else if (length >= (int)sizeof text)
        CopyTextCut(text, sizeof text, text);   // the cut end keeps no half of a UTF-8 character
    if (WarningSink != nullptr)
        WarningSink(text);
}

void ReportFileFailure(const FileResult& result)
{
    const char* headline = NotCreatedHeadline;
    char reason[ReasonSize] = "";
    switch (result.failure) {
    case FileNoFailure:
    case FileNameTaken:
        return;
    case FilePngNoMemory:
        ShowWarning("Not enough memory to write the PNG file:\n%s\nSave the capture as a bitmap (.BMP) instead.",
                    result.path);
        return;
    case FileWriteFailed:
        headline = WriteErrorHeadline;
        DescribeSystemError(result.systemError, reason, sizeof reason);
        break;
    case FileNotCreated:
        DescribeSystemError(result.systemError, reason, sizeof reason);
        break;
    case FileNameIsDevice:
        std::snprintf(reason, sizeof reason, "%s", "The name belongs to a device, not to a file on a disk.");
        break;
    case FileNameTooLong:
        std::snprintf(reason, sizeof reason, "%s", "The name is too long.");
        break;
    case FileTargetReadOnly:
        std::snprintf(reason, sizeof reason, "%s", "The file is read-only.");
        break;
    case FileImageNotPng:
        std::snprintf(reason, sizeof reason, "%s", "The image cannot be stored as PNG.");
        break;
    case FileNoTempFolder:
        std::snprintf(reason, sizeof reason, "%s", "There is no folder for temporary files.");
        break;
    }
    ShowWarning("%s\n%s\n%s", headline, result.path, reason);
}
