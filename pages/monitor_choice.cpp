// Monitor-row choice and the custom size's starting point, on the settings record alone.
#include "pages/monitor_choice.h"

#include "settings/settings.h"

int32_t ListEntryFor(int32_t stored, int32_t count)
{
    return stored >= 0 && stored < count ? stored : -1;
}

MonitorChoice ChooseMonitorRow(int32_t row)
{
    // A list without a selection reports -1; that must not index the table.
    if (row < 0 || row >= MonitorRowCount || row == Settings.OptMon)
        return MonitorUnchanged;
    Settings.OptMon = row;
    float width = 0, height = 0;
    MonitorRowSize(row, &width, &height);
    Settings.OptMonW = width;
    Settings.OptMonH = height;
    return row == MonitorRowCustom ? MonitorChosenCustom : MonitorChosen;
}

void PrepareCustomMonitorSize()
{
    if (Settings.OptMonW > 1000.0f) {
        Settings.OptMonW = MonitorSizeTable[2].width;
        Settings.OptMonH = MonitorSizeTable[2].height;
    }
}
