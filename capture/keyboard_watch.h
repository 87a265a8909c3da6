// The keyboard watch: a low-level keyboard hook on a thread of its own that sees the capture
// hot-key first and holds back the keys typed after it until the overlay can take them.
#ifndef PICTROVE_KEYBOARD_WATCH_H
#define PICTROVE_KEYBOARD_WATCH_H

#include <windows.h>

#include <cstdint>

// Starts the watch's thread and hook; false when the system refuses them (keys then go their
// usual way: to the window in front until the overlay has the keyboard).
bool StartKeyboardWatch();
void StopKeyboardWatch();

// The capture hot-key to watch for: its virtual key and RegisterHotKey modifiers; 0 for none.
void WatchCaptureHotKey(uint32_t virtualKey, uint32_t modifiers);

// Hands the keys held since the hot-key to the overlay, which has the keyboard now, as the key and
// character messages the keys would have given it, and lets further keys go their usual way.
// Stops early when a key ends the capture.
void GiveHeldKeysTo(HWND overlay);

// No overlay takes the held keys (the capture did not open): they go to the window in front, in
// their order, as if they had never been held.
void ReleaseHeldKeys();

#endif
