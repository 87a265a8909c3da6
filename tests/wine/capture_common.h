// Shared pieces of the capture tests under Wine: the pattern and dialog fixtures, screen reads, bitmap files, a session.
#ifndef PICTROVE_CAPTURE_COMMON_H
#define PICTROVE_CAPTURE_COMMON_H

#include "tests/wine/support/wine_support.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ct {

// The screen as 32-bit pixels (blue, green, red, unused), top row first.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;
    const uint8_t* At(int x, int y) const { return &bgra[size_t(y * width + x) * 4]; }
};
// The primary monitor's area, and any area of the virtual screen (screen coordinates).
ScreenImage ReadScreen();
ScreenImage ReadScreenArea(RECT area);
// Pixels at which two reads of the screen differ, counted within the rectangle (exclusive right/bottom).
int DifferingPixels(const ScreenImage& a, const ScreenImage& b, RECT area);

// The colour of the test pattern at a screen pixel: every neighbour differs, so an offset shows.
void PatternColor(int x, int y, uint8_t* red, uint8_t* green, uint8_t* blue);

// Paints the window's client area (in WM_PAINT) with the pattern: client pixel (x, y) gets the
// colour of pattern pixel (origin.x + x, origin.y + y); `neverBlack` sets blue's lowest bit, so a
// black pixel in a file is one the program made black.
void PaintPattern(HWND window, POINT origin, bool neverBlack);
// A topmost borderless window over the whole screen, painting the pattern. Owned by the test thread.
HWND ShowPatternWindow();
// A topmost captioned window at (left, top), width x height, with one push button; its client
// area keeps the pattern beneath it out of view with a flat colour.
HWND ShowDialogWindow(int left, int top, int width, int height, HWND* button);

// A bitmap file as read back: header fields, palette bytes and the pixel rows (bottom-up, padded).
struct BitmapFile {
    bool ok = false;
    int32_t width = 0, height = 0, xPelsPerMeter = 0, yPelsPerMeter = 0;
    uint16_t bits = 0;
    uint32_t fileSize = 0, pixelOffset = 0, imageSize = 0;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> pixels;
    uint32_t Stride() const { return uint32_t((width * bits + 31) / 32) * 4; }
};
BitmapFile ReadBitmapFile(const std::string& path);

// Compares a 24-bit file with the screen area it should hold; returns "" or a description of the
// first difference.
std::string CompareWithScreen(const BitmapFile& file, const ScreenImage& screen, int left, int top);

// The folder and base name of the sequential save under test, and the n-th file it writes.
extern const char* const SeriesPath;     // C:\capture-tests\shot
std::string SeriesFile(int number);      // C:\capture-tests\shot0001.BMP ...
void ClearSeriesFolder();
bool FileExists(const std::string& path);

// A drag that gives the pointer time to settle before the release: the overlay takes the selection
// from the last move it saw, and under Wine a late move from the X pointer can follow a quick one.
void SettledDrag(int x1, int y1, int x2, int y2);

// A move that ends with the pointer at rest at (x, y) and the last move the overlay saw there.
void SettledMove(int x, int y);
// A click after the pointer has rested at its place, for the same reason.
void SettledClick(int x, int y);

// The three ways to call off an open overlay from the keyboard, and the press of one.
enum class CancelWay { Escape, AltF4, HotKeyAgain };
const char* CancelWayName(CancelWay way);
void CancelOverlay(CancelWay way);

// One run of Pictrove with chosen settings, and the steps of a capture.
class Session {
public:
    ~Session() { End(); }
    // Writes the settings (a fresh hive plus these values) and starts Pictrove hidden in the tray.
    bool Start(int captureMode, int defaultAction, int defaultColor, int monitorRow = 0);
    // Further settings values that Start writes.
    std::vector<std::pair<std::string, DWORD>> extraSettings;
    std::vector<std::pair<std::string, std::string>> extraTexts;
    // Presses the hot-key and waits until the overlay is shown and has the keyboard.
    HWND OpenOverlay();
    // Waits until the overlay has gone.
    bool WaitOverlayClosed(DWORD timeoutMs = 10000);
    bool MainWindowVisible() const;
    // Quits in order, so the settings are written; false when it did not end.
    bool Quit();
    void End();
    wt::App app;
    HWND overlay = nullptr;
};

// The n-th file of the series once the session's overlay has closed; fails the test when it does
// not come.
BitmapFile SavedSeriesFile(Session& session, int number);
// Fails the test unless the file holds exactly that area of the screen as it was read.
void ExpectGrab(const BitmapFile& file, const ScreenImage& screen, RECT area);

}  // namespace ct

#endif
