// The message of a capture that stored nothing new: the screen that could not be read is told apart from a shortage of memory.
#ifndef PICTROVE_CAPTURE_FAILURE_H
#define PICTROVE_CAPTURE_FAILURE_H

// Results of the screen copy as the overlay opens (FreezeScreen).
enum FreezeResult { ScreenFrozen = 0, ScreenNoMemory = -1, ScreenUnreadable = -2 };

// The text for a failed screen copy (a FreezeResult) or a failed grab (GrabSelection's negative
// results: -3 is the copy that could not be read, the others are memory); null for a result that
// is no failure.
const char* FreezeFailureText(int freezeResult);
const char* GrabFailureText(int grabResult);

#endif
