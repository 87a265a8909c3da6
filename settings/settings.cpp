// The settings record at its defaults, the instance window handle and the monitor-size table.
#include "settings/settings.h"

#include <cstring>

// The values a field holds when the registry has none for it. constexpr, so that DefaultSettings
// holds them before any code runs, whatever the order of static initialisation.
static constexpr SettingsRecord Defaults = {
    "",       // AppPath
    440,      // AdjWndWdt
    320,      // AdjWndHgt
    0,        // AdjWndMax
    0,        // OptDefCol: "Original"
    0,        // OptAStart
    0,        // OptStMin
    1,        // OptAHide
    0,        // OptDefAct: none
    0,        // OptHotKey: Print Screen alone
    0x2C,     // OptHtKyVal: Print Screen, no modifiers
    0,        // OptCapMode: rectangle
    0,        // OptAllMon: the monitor under the pointer
    0,        // OptMon: "Ignore"
    32.0f,    // OptMonW
    24.0f,    // OptMonH
    1,        // OptUnits: inch
    "",       // EdtPrgPath
    "",       // EdtTmpPath: the user's Pictures folder, see DefaultSequentialPath
    1,        // EdtFmt: PNG
    0,        // PrtSize: screen size
    100,      // PrtZoom
    0,        // PrtPos: top left
    1,        // PrtNoClip
    0.0f,     // PrtMrgTop
    0.0f,     // PrtMrgLft
    0.0f,     // PrtMrgBtm
    0.0f,     // PrtMrgRgt
    1,        // OptMagnify: on
    0,        // OptPointer: off
    5,        // OptDelay: seconds
    0x012C,   // OptDlyHtKy: Shift (0x01) + Print Screen
    0,        // OptLstRgnX
    0,        // OptLstRgnY
    0,        // OptLstRgnW: no last region yet
    0,        // OptLstRgnH
};

extern const SettingsRecord DefaultSettings = Defaults;

// Settings starts as a copy of the defaults made as the process starts, ahead of every other
// static initialiser (the earliest priority a program may take), rather than as a second
// initialised image of the whole record, most of it empty text fields, in the program's file.
static SettingsRecord StartingSettings()
{
    SettingsRecord record;
    std::memcpy(&record, &DefaultSettings, sizeof record);
    return record;
}
SettingsRecord Settings __attribute__((init_priority(101))) = StartingSettings();

uint32_t InstanceWindow = 0;

// Row 0's huge size makes every resolution derived from it come out as 0. Row 1's numbers
// are only its starting point: MonitorRowSize reads the live OptMonW / OptMonH instead.
MonitorSizeRow MonitorSizeTable[MonitorRowCount] = {
    {"Ignore", 3e38f, 3e38f},
    {"Custom", 32.0f, 24.0f},
    {"14 \"", 26.4f, 19.8f},
    {"15 \"", 28.2f, 21.2f},
    {"17 \"", 32.0f, 24.0f},
    {"19 \"", 35.8f, 26.8f},
    {"20 \"", 37.6f, 28.2f},
    {"21 \"", 39.5f, 29.6f},
    {"24 \"", 51.7f, 32.3f},
};

void MonitorRowSize(int32_t row, float* width, float* height)
{
    if (row < 0 || row >= MonitorRowCount)
        row = MonitorRowIgnore;
    if (row == MonitorRowCustom) {
        *width = Settings.OptMonW;
        *height = Settings.OptMonH;
        return;
    }
    *width = MonitorSizeTable[row].width;
    *height = MonitorSizeTable[row].height;
}

int32_t DelaySecondsOf(int32_t optDelay)
{
    return optDelay >= 0 && optDelay <= DelaySecondsMax ? optDelay : DefaultSettings.OptDelay;
}
