// What choosing a monitor row or opening the custom size does to the live size, apart from any window.
#ifndef PICTROVE_MONITOR_CHOICE_H
#define PICTROVE_MONITOR_CHOICE_H

#include <cstdint>

// The list entry that shows a stored choice of `count` entries: the value itself, or -1 (no
// entry) when a hand-edited registry holds something outside the list.
int32_t ListEntryFor(int32_t stored, int32_t count);

enum MonitorChoice {
    MonitorUnchanged,      // the row already in force, or no row at all
    MonitorChosen,         // OptMon and the live size now follow the row
    MonitorChosenCustom    // as above, and the custom-size dialog is to run
};

// The user picked list entry `row` of the monitor list: OptMon = row and the row's size is
// copied into the live OptMonW / OptMonH.
MonitorChoice ChooseMonitorRow(int32_t row);

// At the start of the custom-size dialog: a live width over 1000 cm (the "Ignore" row) is no
// size to edit, so the live size starts again from the first preset row.
void PrepareCustomMonitorSize();

#endif
