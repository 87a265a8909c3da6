// The message of a capture that stored nothing new: the screen that could not be read is told apart from a shortage of memory.
#include "capture/capture_failure.h"

namespace {

const char NoMemory[] = "Not enough memory!";
const char Unreadable[] = "The screen could not be read.";

}  // namespace

const char* FreezeFailureText(int freezeResult)
{
    if (freezeResult == ScreenUnreadable)
        return Unreadable;
    return freezeResult < 0 ? NoMemory : nullptr;
}

const char* GrabFailureText(int grabResult)
{
    if (grabResult == -3)
        return Unreadable;
    return grabResult < 0 ? NoMemory : nullptr;
}
