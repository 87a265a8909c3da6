// What the user is told after actions: a line for each one that produced something, or why one did nothing.
#ifndef PICTROVE_ACTION_NOTICE_H
#define PICTROVE_ACTION_NOTICE_H

#include <cstddef>

// The balloon's text field, its terminating zero included.
enum { NoticeTextSize = 256 };

enum class NoticeEvent {
    SavedAs,          // Save As wrote SaveAsName
    SavedSequential,  // the sequential save wrote SequentialSavedName
    Copied,
    Printed,          // a page went out whole (a cancelled job or refused picture is no success to note)
    Opened,           // the editor was started
    AlreadySaved,     // the numbered save of a capture already written: nothing done
    NoCapture,        // an action asked for with no capture: nothing done
};

// Forgets the lines of the last run of actions.
void ClearActionNotice();
// Adds the line for an outcome, read from where the actions keep it: the file written, the
// capture's size and mode, the chosen printer, the editor.
void NoteActionOutcome(NoticeEvent event);

// The notice, one line per outcome in the order noted, fitted into `size` bytes (at most
// NoticeTextSize): file names too long for it lose the middle of their folders first. "" when
// nothing was noted.
void ComposeActionNotice(char* text, size_t size);
// The last file the notice names (written or already saved), in full; "" when none.
const char* ActionNoticeFile();

// Put between a saved file's name and its size when the notice is composed: the platform's code
// page's form of an em dash.
extern char NoticeDash[8];

// A path cut to at most `length` bytes by putting "..." in place of its middle, keeping its
// start (the drive) and more of its end (the file name), both cut between UTF-8 characters.
// length is at least 5.
void ElidePathMiddle(const char* path, size_t length, char* out, size_t outSize);

#endif
