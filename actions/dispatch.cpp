// Which actions run after a capture or from a page button, in which order, and what follows.
#include "actions/dispatch.h"

#include "actions/actions.h"
#include "core/capture_buffer.h"

const CaptureActionTable CaptureActions = {
    SaveCaptureAs, CopyCapture, PrintCapture, EditCapture, SaveCaptureSequential,
};

namespace {

struct Step {
    int32_t defaultAction;
    char letter;
    CaptureActionProc CaptureActionTable::*proc;
};

// The order is fixed: it decides which result is the last one.
const Step Steps[] = {
    {1, 'A', &CaptureActionTable::saveAs},
    {2, 'C', &CaptureActionTable::copy},
    {3, 'P', &CaptureActionTable::print},
    {4, 'E', &CaptureActionTable::edit},
    {5, 'S', &CaptureActionTable::saveSequential},
};

}  // namespace

int DispatchCaptureActions(const CaptureActionTable& actions, int32_t defaultAction, char letter)
{
    int result = 1;
    for (const Step& step : Steps) {
        if (defaultAction != step.defaultAction && letter != step.letter)
            continue;
        result = (actions.*step.proc)();
        if (step.letter == 'S' && result == 0)
            CaptureBuffer.SequentialSaved = 1;
    }
    if (result == 0)
        CaptureBuffer.CaptureUnsaved = 0;
    return result;
}

bool RunPageAction(CaptureActionProc action, int32_t optAHide)
{
    if (action() != 0)
        return false;
    CaptureBuffer.CaptureUnsaved = 0;
    return optAHide == 1;
}

bool RunPageSequentialSave(CaptureActionProc saveSequential, int32_t optAHide)
{
    if (CaptureBuffer.SequentialSaved)
        return false;
    if (saveSequential() != 0)
        return false;
    CaptureBuffer.CaptureUnsaved = 0;
    CaptureBuffer.SequentialSaved = 1;
    return optAHide == 1;
}
