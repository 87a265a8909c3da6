// Which actions run after a capture or from a page button, and what their results change.
#ifndef PICTROVE_DISPATCH_H
#define PICTROVE_DISPATCH_H

#include <cstdint>

#include "actions/action_notice.h"

typedef int (*CaptureActionProc)();

// The action procedures, so that the decisions can run over stand-ins.
struct CaptureActionTable {
    CaptureActionProc saveAs;
    CaptureActionProc copy;
    CaptureActionProc print;
    CaptureActionProc edit;
    CaptureActionProc saveSequential;
};

// The five real actions.
extern const CaptureActionTable CaptureActions;

// Runs, in the fixed order Save As, Copy, Print, Edit, Save, every action that either the
// default action (OptDefAct 1..5) or the letter ('A', 'C', 'P', 'E', 'S') names; an action
// named by both runs once. Notes the outcome of each that returned 0 (action_notice.h), sets
// SequentialSaved when the sequential save returned 0 and clears CaptureUnsaved when the last
// result is 0. An action's ActionDoneUnnoticed counts as 0 without a note. Returns that last
// result, 1 when none ran: the caller shows the main window for anything but 0.
int DispatchCaptureActions(const CaptureActionTable& actions, int32_t defaultAction, char letter);

// A page button's action (Save As, Copy, Edit, Print): on result 0 notes `done` and clears
// CaptureUnsaved (ActionDoneUnnoticed does the same without the note); without a capture notes
// that. Returns true when the main window is to hide (done and OptAHide 1).
bool RunPageAction(CaptureActionProc action, NoticeEvent done, int32_t optAHide);

// The page's Save button: does nothing but note "already saved" once SequentialSaved is set, so
// one capture is never written twice; on result 0 also sets it. Returns true when the main window
// is to hide.
bool RunPageSequentialSave(CaptureActionProc saveSequential, int32_t optAHide);

#endif
