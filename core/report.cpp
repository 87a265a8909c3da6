// ShowWarning and the file failures' messages: formats the text safely and passes it to the installed sink.
#include "core/report.h"

#include <cstdarg>
#include <cstdio>

#include "settings/text_size.h"

namespace {

constexpr char NotCreatedHeadline[] = "Couldn't create file:";
constexpr char WriteErrorHeadline[] = "Write error!";

// What each failure tells under the file's name: a headline above it and the program's own
// reason below, or no reason for the system's text of the code; no headline tells nothing.
struct FailureText {
    FileFailure failure;
    const char* headline;
    const char* reason;
};
constexpr FailureText FailureTexts[] = {
    {FileNoFailure, nullptr, nullptr},
    {FileNotCreated, NotCreatedHeadline, nullptr},
    {FileWriteFailed, WriteErrorHeadline, nullptr},
    {FileNameIsDevice, NotCreatedHeadline, "The name belongs to a device, not to a file on a disk."},
    {FileNameTooLong, NotCreatedHeadline, "The name is too long."},
    {FileImageNotPng, NotCreatedHeadline, "The image cannot be stored as PNG."},
    {FilePngNoMemory, "Not enough memory to write the PNG file:", "Save the capture as a bitmap (.BMP) instead."},
    {FileNoTempFolder, NotCreatedHeadline, "There is no folder for temporary files."},
    {FileNameTaken, nullptr, nullptr},
    {FileTargetReadOnly, NotCreatedHeadline, "The file is read-only."},
};

// The table is read by the failure's number: one row per kind, in the enumeration's order.
constexpr bool EveryFailureInItsRow()
{
    if (sizeof FailureTexts / sizeof FailureTexts[0] != FileFailureKinds)
        return false;
    for (int kind = 0; kind < FileFailureKinds; ++kind)
        if (FailureTexts[kind].failure != kind)
            return false;
    return true;
}
static_assert(EveryFailureInItsRow(), "FailureTexts has one row per FileFailure, in its order");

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
    if (static_cast<unsigned>(result.failure) >= FileFailureKinds)
        return;
    const FailureText& text = FailureTexts[result.failure];
    if (text.headline == nullptr)
        return;
    char reason[ReasonSize] = "";
    if (text.reason == nullptr)
        DescribeSystemError(result.systemError, reason, sizeof reason);
    ShowWarning("%s\n%s\n%s", text.headline, result.path, text.reason != nullptr ? text.reason : reason);
}
