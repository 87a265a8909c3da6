// The notice after actions: its lines, read from the actions' results, and their fitting into the balloon.
#include "actions/action_notice.h"

#include <cstdio>
#include <cstring>

#include "actions/actions.h"
#include "actions/printers.h"
#include "actions/save_dialog.h"
#include "actions/sequential_name.h"
#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/color_mode.h"
#include "settings/text_size.h"
#include "settings/settings.h"

char NoticeDash[8] = "-";

namespace {

// A line is a fixed text, then a name that may be shortened (a path, a printer), then a fixed text.
struct NoticeLine {
    char before[64];
    char name[SequentialNameSize];
    char size[48];   // "W x H, mode" after a saved file's name, behind the dash; "" for none
};

// One run notes at most one line per action.
enum { MaxNoticeLines = 6 };

NoticeLine Lines[MaxNoticeLines];
int LineCount = 0;
char NoticeFile[SequentialNameSize] = "";

void CopyText(char* to, size_t size, const char* from)
{
    std::snprintf(to, size, "%s", from != nullptr ? from : "");
}

NoticeLine* NewLine()
{
    if (LineCount == MaxNoticeLines)
        return nullptr;
    NoticeLine* line = &Lines[LineCount++];
    line->before[0] = line->name[0] = line->size[0] = '\0';
    return line;
}

// "W x H, mode" of the converted capture.
void CaptureSize(char* text, size_t size)
{
    BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
    std::snprintf(text, size, "%d x %d, %s", static_cast<int>(header.width), static_cast<int>(header.height),
                  ColorModeName(CaptureBuffer.CurrentMode));
}

void NoteFile(const char* before, const char* path, bool withSize)
{
    NoticeLine* line = NewLine();
    if (line == nullptr)
        return;
    CopyText(line->before, sizeof line->before, before);
    CopyText(line->name, sizeof line->name, path);
    if (withSize && HasCapture())
        CaptureSize(line->size, sizeof line->size);
    CopyText(NoticeFile, sizeof NoticeFile, path);
}

void NoteNamed(const char* before, const char* name)
{
    NoticeLine* line = NewLine();
    if (line == nullptr)
        return;
    CopyText(line->before, sizeof line->before, before);
    CopyText(line->name, sizeof line->name, name);
}

// The text after the name: the dash and the size, when there is one.
void After(const NoticeLine& line, char* text, size_t size)
{
    if (line.size[0] != '\0')
        std::snprintf(text, size, " %s %s", NoticeDash, line.size);
    else
        text[0] = '\0';
}

size_t LineLength(const NoticeLine& line, size_t nameLength)
{
    char after[64];
    After(line, after, sizeof after);
    return std::strlen(line.before) + nameLength + std::strlen(after);
}

}  // namespace

void ClearActionNotice()
{
    LineCount = 0;
    NoticeFile[0] = '\0';
}

void NoteActionOutcome(NoticeEvent event)
{
    switch (event) {
    case NoticeEvent::SavedAs:
        NoteFile("Saved ", SaveAsName, true);
        break;
    case NoticeEvent::SavedSequential:
        // The folder first: the file stays the last name, the one a click on the balloon shows.
        if (SequentialMadeFolder[0] != '\0')
            NoteNamed("Created the folder ", SequentialMadeFolder);
        NoteFile("Saved ", SequentialSavedName, true);
        break;
    case NoticeEvent::AlreadySaved:
        NoteFile("Already saved as ", SequentialSavedName, false);
        break;
    case NoticeEvent::Copied: {
        if (!HasCapture())
            break;
        char size[48];
        CaptureSize(size, sizeof size);
        char text[sizeof Lines[0].before];
        std::snprintf(text, sizeof text, "Copied %.32s to the clipboard", size);
        NoteNamed(text, "");
        break;
    }
    case NoticeEvent::Printed:
        NoteNamed("Sent to printer ", ChosenPrinterName());
        break;
    case NoticeEvent::Opened:
        if (EditorVerbUsed != nullptr) {
            char before[sizeof Lines[0].before];
            std::snprintf(before, sizeof before, "Opened with Windows' \"%.8s\" action: ", EditorVerbUsed);
            NoteNamed(before, EditorHandedFile);
        } else {
            NoteNamed("Opened in ", Settings.EdtPrgPath);
        }
        break;
    case NoticeEvent::NoCapture:
        NoteNamed("There is no capture yet: take one with the hot-key or \"New\".", "");
        break;
    }
}

void ElidePathMiddle(const char* path, size_t length, char* out, size_t outSize)
{
    size_t whole = std::strlen(path);
    if (outSize == 0)
        return;
    if (whole <= length || length < 5) {
        CopyText(out, outSize, path);
        return;
    }
    // Both cuts fall between characters, so a UTF-8 name may come out a little shorter.
    size_t head = Utf8CutBefore(path, whole, (length - 3) / 3);
    size_t tailStart = Utf8CutAfter(path, whole, whole - (length - 3 - (length - 3) / 3));
    std::snprintf(out, outSize, "%.*s...%s", static_cast<int>(head), path, path + tailStart);
}

void ComposeActionNotice(char* text, size_t size)
{
    if (size == 0)
        return;
    if (size > NoticeTextSize)
        size = NoticeTextSize;
    // The names share the shortening: the longest loses a character until the whole fits.
    size_t lengths[MaxNoticeLines];
    size_t total = LineCount > 0 ? static_cast<size_t>(LineCount - 1) : 0;   // the line breaks
    for (int i = 0; i < LineCount; ++i) {
        lengths[i] = std::strlen(Lines[i].name);
        total += LineLength(Lines[i], lengths[i]);
    }
    const size_t shortest = 12;
    while (total > size - 1) {
        int longest = -1;
        for (int i = 0; i < LineCount; ++i)
            if (lengths[i] > shortest && (longest < 0 || lengths[i] > lengths[longest]))
                longest = i;
        if (longest < 0)
            break;   // nothing left to shorten: the text is cut below
        --lengths[longest];
        --total;
    }

    size_t used = 0;
    text[0] = '\0';
    for (int i = 0; i < LineCount && used < size - 1; ++i) {
        char name[SequentialNameSize];
        ElidePathMiddle(Lines[i].name, lengths[i], name, sizeof name);
        char after[64];
        After(Lines[i], after, sizeof after);
        int written = std::snprintf(text + used, size - used, "%s%s%s%s", i > 0 ? "\n" : "", Lines[i].before, name,
                                    after);
        if (written < 0)
            break;
        used += static_cast<size_t>(written);
    }
    text[size - 1] = '\0';
    CopyTextCut(text, size, text);   // a text cut at the end keeps no half character
}

const char* ActionNoticeFile()
{
    return NoticeFile;
}
