// The life of a capture: starting one, keeping the previous, storing or restoring it, its screen, and the main window's return.
#ifndef PICTROVE_CAPTURE_LIFE_H
#define PICTROVE_CAPTURE_LIFE_H

#include <cstdint>

#include "core/monitor_layout.h"

// A capture goes through these steps, each one procedure below:
//
//   1. BeginCapture: the overlay opens over a screen. The capture in the buffer (CaptureBuffer) and
//      the geometry it was taken on are kept as they are; CaptureScreen now describes the screen
//      being captured.
//   2. Storing a grab never loses the capture it replaces: ObtainCaptureSource sets that capture
//      aside and makes the new source blocks, which the grab fills; CompleteCaptureGrab converts
//      the new one and only then releases the capture set aside. Every failure on the way
//      (AbandonCaptureGrab) brings it back whole. The one block that changes hands earlier is the
//      converted pixel block of the capture set aside: the new image takes it over when it fits
//      (BlockFitsImage: no smaller, at most a quarter larger), at the point of the conversion
//      where nothing can fail any more, and the rest of that capture is released just after.
//   3. EndCapture: the overlay has closed. With a new capture stored, CaptureScreen stays the new
//      screen and the actions decide about the main window. Without one (cancelled, nothing to
//      grab, no memory), CaptureScreen is again the geometry of the capture still in the buffer,
//      and the answer says whether the main window was showing when the capture began, so it is
//      shown again.
//   4. ClearCapture releases the capture (Quit).

// Where a capture was taken: the screen it shows, in the desktop's pixels.
struct CaptureGeometry {
    ScreenBox screen;           // the screen's rectangle on the desktop; all 0 before the first capture
    int32_t widthMm, heightMm;  // its visible size as Windows reports it; 0 where the Options page's
                                // monitor size describes it
};

// The geometry of the capture in the buffer, or, while a capture is under way, of the screen it is
// taken of. The resolution of files and of the clipboard and the printed size follow it.
extern CaptureGeometry CaptureScreen;

inline int32_t CaptureScreenWidth() { return BoxWidth(CaptureScreen.screen); }
inline int32_t CaptureScreenHeight() { return BoxHeight(CaptureScreen.screen); }

// What a monitor gives as the geometry of a capture taken on it: its rectangle, and its reported
// size, which only a monitor other than the primary with a size of 1 mm to 10 m each way keeps
// (the primary keeps the Options page's size, so a single-monitor desktop writes the same files
// as ever; a size out of all reason is a driver's guess, no measurement).
CaptureGeometry GeometryOfMonitor(const MonitorInfo& monitor);

// Step 1: a capture of `screen` begins; mainWindowShown says whether the main window was showing
// (it was hidden for the capture).
void BeginCapture(const CaptureGeometry& screen, bool mainWindowShown);

// Step 2, first half: sets the current capture aside, obtains the source header and pixel blocks
// for width x height and fills the header (40, w, h, 1 plane, 32 bits, image w * h * 4). 0 when
// done; -1 when the header block cannot be obtained, -2 when the pixel block cannot (also for a
// size outside 1..65535, which the committed values could not hold); after a failure the previous
// capture is back as it was. The caller then reads the screen into SourcePixels using SourceHeader
// as the format, and calls CompleteCaptureGrab, or AbandonCaptureGrab when it cannot.
int32_t ObtainCaptureSource(int32_t width, int32_t height);

// Step 2, first half, for pixels that already hold the grab in the source format (width x height,
// 32 bits, bottom-up): the block is not copied but becomes the source itself, released later with
// `release` (also when the grab fails on). 0 when done; -1 when the header block cannot be
// obtained, -2 for a size outside 1..65535; after a failure the pixels are not taken and the
// previous capture is back as it was.
int32_t AdoptCaptureSource(int32_t width, int32_t height, uint8_t* pixels, void (*release)(uint8_t* pixels));

// Step 2, second half: initial mode from Settings.OptDefCol and the screen's bits per pixel,
// committed crop = the whole image, committed mode = that mode, ConvertCaptureReusing with the
// previous capture's converted pixel block on offer, SequentialSaved cleared; then the previous
// capture is released and CaptureUnsaved cleared. When the conversion fails (-1 / -2, no memory)
// the new grab is dropped and the previous capture is back as it was, its block included.
int32_t CompleteCaptureGrab(int32_t screenBits);

// Drops a grab begun by ObtainCaptureSource and brings the previous capture back as it was.
void AbandonCaptureGrab();

// Step 3: the capture ends, `stored` when a new capture was stored. True when the main window is to
// be shown again: nothing was stored and it was showing when the capture began.
bool EndCapture(bool stored);

// Step 4: releases all four blocks (and a capture kept aside by an unfinished grab) and clears
// CaptureUnsaved; crop, committed values, SequentialSaved and CaptureScreen stay.
void ClearCapture();

#endif
