// Which actions run after a capture or from a page button, in which order, and what follows.
#include "actions/dispatch.h"

#include "actions/action_notice.h"
#include "actions/actions.h"
#include "core/capture_buffer.h"

// The entries fill the fields by position, in the order CaptureActionTable declares them. All
// share one procedure type, so two swapped entries would still compile and run the wrong action.
const CaptureActionTable CaptureActions = {
    SaveCaptureAs, CopyCapture, PrintCapture, EditCapture, SaveCaptureSequential,
};

namespace {

struct Step {
    int32_t defaultAction;
    char letter;
    // A pointer to member, so the same rows pick the procedure out of whichever table the caller
    // passes.
    CaptureActionProc CaptureActionTable::*proc;
    NoticeEvent done;
};

// The order is fixed: it decides which result is the last one.
const Step Steps[] = {
    {1, 'A', &CaptureActionTable::saveAs, NoticeEvent::SavedAs},
    {2, 'C', &CaptureActionTable::copy, NoticeEvent::Copied},
    {3, 'P', &CaptureActionTable::print, NoticeEvent::Printed},
    {4, 'E', &CaptureActionTable::edit, NoticeEvent::Opened},
    {5, 'S', &CaptureActionTable::saveSequential, NoticeEvent::SavedSequential},
};

}  // namespace

int DispatchCaptureActions(const CaptureActionTable& actions, int32_t defaultAction, char letter)
{
    int result = 1;
    for (const Step& step : Steps) {
        // Skipped only when neither selector names the step. With default action 2 and letter 'S',
        // Copy runs first and the sequential save second; a failed copy does not stop the save.
        if (defaultAction != step.defaultAction && letter != step.letter)
            continue;
        result = (actions.*step.proc)();
        if (result == 0)
            NoteActionOutcome(step.done);
        else if (result == ActionDoneUnnoticed)
            result = 0;
        // Tested inside the loop, on this step's own result, so an earlier action's success cannot
        // mark the capture as saved.
        if (step.letter == 'S' && result == 0)
            CaptureBuffer.SequentialSaved = 1;
    }
    // Only the last action run counts: a copy that returns 0 followed by a save that returns -1
    // leaves CaptureUnsaved as it was.
    if (result == 0)
        CaptureBuffer.CaptureUnsaved = 0;
    return result;
}

// Why a page button did nothing, when it did nothing without a message of its own.
static void NoteNothingDone(int result)
{
    // Negative results add no line here, since such an action gives its own message if it has one.
    if (result == 1)
        NoteActionOutcome(NoticeEvent::NoCapture);
}

bool RunPageAction(CaptureActionProc action, NoticeEvent done, int32_t optAHide)
{
    int result = action();
    if (result != 0 && result != ActionDoneUnnoticed) {
        NoteNothingDone(result);
        return false;
    }
    if (result == 0)
        NoteActionOutcome(done);
    CaptureBuffer.CaptureUnsaved = 0;
    return optAHide == 1;
}

bool RunPageSequentialSave(CaptureActionProc saveSequential, int32_t optAHide)
{
    // Tested before the save is called, so a repeated click writes no second file.
    if (CaptureBuffer.SequentialSaved) {
        NoteActionOutcome(HasCapture() ? NoticeEvent::AlreadySaved : NoticeEvent::NoCapture);
        return false;
    }
    int result = saveSequential();
    if (result != 0) {
        NoteNothingDone(result);
        return false;
    }
    NoteActionOutcome(NoticeEvent::SavedSequential);
    CaptureBuffer.CaptureUnsaved = 0;
    CaptureBuffer.SequentialSaved = 1;
    return optAHide == 1;
}
