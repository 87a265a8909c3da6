// The settings record, the monitor-size table and the instance value: every persisted option of the program.
#ifndef PICTROVE_SETTINGS_H
#define PICTROVE_SETTINGS_H

#include <cstdint>

#include "settings/text_size.h"

// A text field holds a name or path of up to 259 UTF-16 units in the process code page.
enum { SettingsTextSize = PathTextSize };

// One field per registry value, named after it. Integers are signed 32-bit, lengths
// single-precision centimetres, texts zero-terminated fields of SettingsTextSize bytes.
struct SettingsRecord {
    char    AppPath[SettingsTextSize];
    int32_t AdjWndWdt;
    int32_t AdjWndHgt;
    int32_t AdjWndMax;
    int32_t OptDefCol;
    int32_t OptAStart;
    int32_t OptStMin;
    int32_t OptAHide;
    int32_t OptDefAct;
    int32_t OptHotKey;
    int32_t OptHtKyVal;
    int32_t OptCapMode;
    int32_t OptAllMon;   // Screen mode takes every monitor (1) or the pointer's (0)
    int32_t OptMon;
    float   OptMonW;     // storage of the "Custom" row of MonitorSizeTable
    float   OptMonH;
    int32_t OptUnits;
    char    EdtPrgPath[SettingsTextSize];
    char    EdtTmpPath[SettingsTextSize];
    int32_t EdtFmt;      // file type of the numbered files and the editor's file: SaveFormat
    int32_t PrtSize;
    int32_t PrtZoom;
    int32_t PrtPos;
    int32_t PrtNoClip;
    float   PrtMrgTop;
    float   PrtMrgLft;
    float   PrtMrgBtm;
    float   PrtMrgRgt;
    // The values below are checked as they are read: a wrong type, size or range gives the default.
    int32_t OptMagnify;  // 1: the overlay shows its magnifier (switched by a key while selecting)
    int32_t OptPointer;  // 1: the mouse pointer is drawn into the capture
    int32_t OptDelay;    // seconds of the delayed capture, 0..30
    int32_t OptDlyHtKy;  // hot-key of the delayed capture, in OptHtKyVal's encoding; 0 for none
    int32_t OptLstRgnX;  // the last rectangle taken: left, top, width, height in screen pixels;
    int32_t OptLstRgnY;  // a width and height of 0 mean none yet
    int32_t OptLstRgnW;
    int32_t OptLstRgnH;
};

extern SettingsRecord Settings;

// The record as it stands before anything is loaded: every field at its default.
extern const SettingsRecord DefaultSettings;

// Handle of the running instance's main window (a 32-bit HWND value), 0 when none.
extern uint32_t InstanceWindow;

// File types of the numbered save and the editor hand-off. A settings key that holds values of an
// earlier version but no EdtFmt reads as bitmap, so an existing series goes on as it was; a new
// key reads as PNG.
enum SaveFormat { SaveFormatBitmap = 0, SaveFormatPng = 1 };

enum { MonitorRowCount = 9, MonitorRowIgnore = 0, MonitorRowCustom = 1 };

struct MonitorSizeRow {
    char  name[16];
    float width;    // visible width in centimetres
    float height;
};

// Rows 0 and 2..8 are fixed; row 1 ("Custom") always reads the live OptMonW / OptMonH.
extern MonitorSizeRow MonitorSizeTable[MonitorRowCount];

// Width and height of a row; row 1 is read from Settings. A row outside 0..8 (a hand-edited
// registry) is read as row 0, "Ignore", so nothing ever indexes past the table.
void MonitorRowSize(int32_t row, float* width, float* height);

enum { DelaySecondsMax = 30, LastRegionCoordinateLimit = 1 << 20 };

// The stored delay as seconds to count: 0..30, anything else the default of 5.
int32_t DelaySecondsOf(int32_t optDelay);

// Fill Settings and InstanceWindow from the registry; absent or unfit values keep their defaults
// (EdtFmt: PNG, or bitmap in a key written by a version without it, see SaveFormat).
// A text longer than its field gives as many of its first characters as fit in
// SettingsTextSize - 1 bytes. A monitor size that is not a
// positive finite number makes the monitor choice "Ignore". A key that cannot be opened for
// writing is read as far as it can be, and SettingsReadOnly is set.
void LoadSettings();
// Write every field but AppPath, clear the instance value, keep the automatic-start entry in
// line with OptAStart. Called once, after the message loop.
void SaveSettings();
// The same values in the same order while the program runs (on hiding the main window, after
// a page dialog's OK), so that a crash loses nothing; the instance value keeps naming the main
// window.
void SaveRunningSettings();

// True when LoadSettings could not open the settings key for writing: no save will reach it.
extern bool SettingsReadOnly;
// Record the running instance's main window in the settings key.
void WriteInstanceValue(uint32_t window);
// The instance value as stored now, 0 when absent; reads only, creating nothing.
uint32_t ReadInstanceValue();

#endif
