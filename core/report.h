// The one reporting place of the program: the texts of failures, handed to the message box the shell installs.
#ifndef PICTROVE_REPORT_H
#define PICTROVE_REPORT_H

#include <cstdint>

#include "core/file_io_write.h"

// Room for a message naming the longest composed file name (two settings long, in UTF-8) and
// the system's reason.
enum { WarningTextSize = 4096 };

// Receives every formatted warning text. In the program the shell's message box (installed at
// start-up; nothing is shown before); host builds record it.
typedef void (*WarningSinkProc)(const char* text);
extern WarningSinkProc WarningSink;

// Formats into WarningTextSize bytes (a longer text is cut between characters, never overrun)
// and hands it to WarningSink.
void ShowWarning(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Tells the user why a file was not written: "<headline>\n<path>\n<reason>", the reason being the
// system's text for the result's code or the program's own ("Write error!" for a write that
// failed, "Couldn't create file:" for the rest), or the PNG encoder's shortage of memory. Nothing
// for a file written, a capture missing or a name taken.
void ReportFileFailure(const FileResult& result);

// The system's text for one of its error codes, on one line (FormatMessageA on Win32, strerror on
// the host); "Error <code>." when the system has none. Always terminated when size > 0. The
// platform's procedure; tests may replace it.
typedef void (*SystemErrorTextProc)(uint32_t code, char* text, uint32_t size);
extern SystemErrorTextProc DescribeSystemError;

#endif
