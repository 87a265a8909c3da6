// The five output actions and the dispatcher that runs them after a capture.
#ifndef PICTROVE_ACTIONS_H
#define PICTROVE_ACTIONS_H

#include "actions/sequential_name.h"

// Each action returns 1 without a capture (nothing done, no message), 0 when done,
// ActionDoneUnnoticed when it ended as a success but with nothing the notice could name (only a
// print job: cancelled by the user, or a page whose picture the driver refused, which its warning
// has said), and a negative value on failure or cancellation, after its own message if it has one.
enum { ActionDoneUnnoticed = 2 };
int SaveCaptureAs();
int SaveCaptureSequential();
int CopyCapture();
int EditCapture();
int PrintCapture();

// The file the last sequential save that returned 0 wrote; "" before the first.
extern char SequentialSavedName[SequentialNameSize];
// The folder that the last sequential save had to make for its file; "" when it was there.
extern char SequentialMadeFolder[SequentialNameSize];

// The file the last editor hand-off that returned 0 wrote, and the verb by which it went to the
// system's program for its type ("edit" or "open") when no editor is set; null when it went to
// the editor of EdtPrgPath.
extern char EditorHandedFile[SequentialNameSize];
extern const char* EditorVerbUsed;

// True while PrintCapture spools a job. Its abort procedure dispatches the thread's messages
// meanwhile; commands that would release or rebuild the capture are held off while it is set.
extern bool PrintJobActive;

// How many capture actions are running (an action's dialog or message box can be open, and a
// page button can start one while another waits). Kept by RunActionsWithNotice.
extern int CaptureActionsRunning;

// One run of actions, run(context): the Save As dialog and the actions' messages run their own
// message loops, in which the hot-key or Quit could release the capture an action is still
// working on, so CaptureActionsRunning counts it meanwhile. The notice starts empty and what the
// run noted is shown in the tray icon's balloon when it ends. Returns what run returned.
int RunActionsWithNotice(int (*run)(void* context), void* context);

// Runs the default action and the one named by the typed letter ('A', 'C', 'P', 'E', 'S'
// or 0), then shows the main window unless the last action that ran succeeded.
void RunCaptureAction(char letter);

#endif
