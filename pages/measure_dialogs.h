// The two modal length dialogs (custom monitor size, page margins) and their number fields.
#ifndef PICTROVE_MEASURE_DIALOGS_H
#define PICTROVE_MEASURE_DIALOGS_H

#include <windows.h>

// Both end with 1 when OK stored new lengths, 2 on Cancel, Escape or the close box.
// The custom size edits OptMonW / OptMonH; the margins edit PrtMrgTop/Lft/Btm/Rgt.
INT_PTR CustomMonitorDialog(HWND owner);
INT_PTR PageMarginsDialog(HWND owner);

// The field's number; an empty field is 0. Text that is no number is named in a warning, the
// field gets the focus with its text selected, and NumberFieldFailure (pages/number_field.h)
// is returned.
double ReadNumberField(HWND dialog, int id);
// Puts `value` into the field with two decimals.
void WriteNumberField(HWND dialog, int id, double value);

#endif
