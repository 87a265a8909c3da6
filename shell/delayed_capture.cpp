// The delayed capture's countdown: starting, ticking, cancelling, and its tip and menu texts.
#include "shell/delayed_capture.h"

#include <algorithm>
#include <cstdio>

#include "settings/settings.h"

// Keeps one shared count of whole seconds: starting sets it, ticks lower it, and the tick that
// finds or brings it to zero asks for the capture. The formatters use only their arguments.
CountdownState Countdown = {false, 0};

void StartCountdown(int32_t seconds)
{
    Countdown.running = true;
    Countdown.remaining = std::max<int32_t>(0, seconds);
}

void CancelCountdown()
{
    Countdown.running = false;
    Countdown.remaining = 0;
}

CountdownStep CountdownTick()
{
    if (!Countdown.running)
        return CountdownStep::Nothing;
    // From 2, the first tick leaves 1 and waits; the second leaves 0 and captures.
    if (Countdown.remaining > 0)
        --Countdown.remaining;
    if (Countdown.remaining > 0)
        return CountdownStep::Wait;
    // Cleared before reporting, so a late tick gets Nothing, not a second capture.
    Countdown.running = false;
    return CountdownStep::Capture;
}

static int Clipped(int length, size_t size)
{
    // snprintf returns the uncut text's length: 70 for a 64-byte buffer becomes 63, the characters
    // stored.
    return length < 0 ? 0 : std::min<int>(length, int(size) - 1);
}

int FormatCountdownTip(char* text, size_t size, int32_t remaining)
{
    return Clipped(std::snprintf(text, size, "Pictrove: capture in %ld s", long(remaining)), size);
}

int FormatDelayMenuItem(char* text, size_t size, bool running, int32_t seconds)
{
    if (running)
        return Clipped(std::snprintf(text, size, "C&ancel the delayed capture"), size);
    return Clipped(std::snprintf(text, size, "Capture &in %ld second%s", long(seconds), seconds == 1 ? "" : "s"),
                   size);
}
