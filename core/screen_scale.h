// Text sizes given for a 96-dpi screen, scaled to the screen's own logical pixels per inch.
#ifndef PICTROVE_SCREEN_SCALE_H
#define PICTROVE_SCREEN_SCALE_H

enum { DesignPixelsPerInch = 96 };

// pixels × logPixels / 96, rounded to the nearest whole pixel (halves away from zero, as MulDiv
// does). A logPixels of 0 or less (no screen to ask) keeps the size as designed.
int ScaleForScreen(int pixels, int logPixels);

// This screen's logical pixels per inch (its LOGPIXELSY); Win32 only.
int ScreenLogPixels();
// ScaleForScreen for this screen; Win32 only.
int ScaleToScreen(int pixels);

#endif
