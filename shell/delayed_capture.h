// The delayed capture's countdown and the texts that show it, free of any platform call.
#ifndef PICTROVE_DELAYED_CAPTURE_H
#define PICTROVE_DELAYED_CAPTURE_H

#include <cstddef>
#include <cstdint>

struct CountdownState {
    bool running;
    int32_t remaining;   // whole seconds until the screen is frozen
};

extern CountdownState Countdown;

void StartCountdown(int32_t seconds);
void CancelCountdown();

// One second has passed: Capture when the count has run out (the countdown then stops), Wait
// otherwise, Nothing when no countdown runs (a late timer message).
enum class CountdownStep { Nothing, Wait, Capture };
CountdownStep CountdownTick();

// The tray icon's tip while counting, at most 63 characters: "Pictrove: capture in 5 s".
int FormatCountdownTip(char* text, size_t size, int32_t remaining);
// The tray menu's item: "Capture in 5 seconds" ("1 second"), or its cancel while counting.
int FormatDelayMenuItem(char* text, size_t size, bool running, int32_t seconds);

#endif
