// Grabbing the Selection from the frozen screen image into the capture buffer as 32-bit bottom-up pixels.
#include "capture/grab.h"

#include "capture/frozen_screen.h"
#include "capture/overlay.h"
#include "capture/virtual_screen.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "settings/settings.h"

// The hour-glass shows now; the class keeps the cross, so the next overlay starts with it.
static void ShowHourGlass()
{
    if (OverlayWindow == 0)
        return;
    SetClassLongA(OverlayWindow, GCL_HCURSOR, LONG(LONG_PTR(LoadCursorA(0, IDC_WAIT))));
    SetCursor(LoadCursorA(0, IDC_WAIT));
    SetClassLongA(OverlayWindow, GCL_HCURSOR, LONG(LONG_PTR(LoadCursorA(0, IDC_CROSS))));
}

// Takes the marks off the overlay, so the display is clean while the letter keys are waited for,
// and makes a Window-mode Selection inclusive like the others.
static void RemoveMarks()
{
    if (SelectionFixed)
        return;
    switch (CaptureModeOf(Settings.OptCapMode)) {
    case CaptureMode::Rectangle:
        DrawSelectionFrame();
        break;
    case CaptureMode::Window:
        HighlightWindowRect(HighlightRequest::Erase);
        Selection = InclusiveWindowRect(Selection);
        break;
    case CaptureMode::Screen:
        break;
    }
}

int ReadSelectionIntoSource(int* screenBits)
{
    CaptureBar area;
    // A Window-mode click before any highlight leaves an empty Selection: nothing is stored, so the
    // dispatcher finds no capture.
    if (FrozenScreenDC == 0 || !GrabArea(Selection, OverlayWidth(), OverlayHeight(), &area))
        return 1;

    *screenBits = FrozenScreenBits();
    // All of the copy (Screen mode, or a selection of the whole screen): its own pixels become the
    // source, so the capture holds one image of the screen instead of two.
    if (unsigned char* whole = HandOverFrozenPixels(area)) {
        int result = AdoptCaptureSource(area.width, area.height, whole, ReleaseHandedPixels);
        if (result != 0)
            ReleaseHandedPixels(whole);
        return result;
    }
    int result = ObtainCaptureSource(area.width, area.height);
    if (result != 0)
        return result;
    // Pixels that could not be read would be uninitialised heap memory saved as a capture.
    if (!ReadFrozenArea(area, CaptureBuffer.SourcePixels, reinterpret_cast<BITMAPINFO*>(CaptureBuffer.SourceHeader))) {
        AbandonCaptureGrab();
        return -3;
    }
    return 0;
}

// The capture's monitor, which holds most of the grabbed area, gives its resolution and printed size.
static void TakeMonitorGeometry()
{
    CaptureBar area;
    if (!GrabArea(Selection, OverlayWidth(), OverlayHeight(), &area))
        return;
    const int monitor = GrabMonitor(OverlayMonitors, OverlayBox, area);
    if (monitor >= 0)
        CaptureScreen = GeometryOfMonitor(OverlayMonitors.monitors[monitor]);
}

int GrabSelection()
{
    ShowHourGlass();
    RemoveMarks();
    int screenBits = 0;
    int result = ReadSelectionIntoSource(&screenBits);
    if (result != 0)
        return result;
    TakeMonitorGeometry();
    // Without memory for the converted image the new grab is dropped and the previous capture stays.
    return CompleteCaptureGrab(screenBits) == 0 ? 0 : -4;
}
