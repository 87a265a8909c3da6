// The custom monitor size and page margins dialogs: lengths shown in cm or inches, stored in centimetres.
#include "pages/measure_dialogs.h"

#include "actions/own_dialogs.h"
#include "core/report.h"
#include "pages/monitor_choice.h"
#include "pages/number_field.h"
#include "res/resource.h"
#include "settings/settings.h"

namespace {

enum { MaxLengthFields = 4 };

// The length fields of one dialog, in the order they are read, converted and stored, and the
// lengths they accept.
struct LengthFields {
    int count;
    int ids[MaxLengthFields];
    float* stored[MaxLengthFields];
    LengthRule rule;
};

const LengthFields MonitorFields = {
    2, {IDC_MONWIDTH, IDC_MONHEIGHT}, {&Settings.OptMonW, &Settings.OptMonH}, LengthPositive};

const LengthFields MarginFields = {
    4,
    {IDC_MRGTOP, IDC_MRGLEFT, IDC_MRGBOTTOM, IDC_MRGRIGHT},
    {&Settings.PrtMrgTop, &Settings.PrtMrgLft, &Settings.PrtMrgBtm, &Settings.PrtMrgRgt},
    LengthFinite};

// Names the field's text in the message, and gives the field the focus with its text selected.
void RefuseNumberField(HWND dialog, int id, bool tell)
{
    char text[NumberFieldTextSize] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    if (tell)
        ShowWarning("Invalid number: %s", text);
    HWND field = GetDlgItem(dialog, id);
    SendMessageA(dialog, WM_NEXTDLGCTL, (WPARAM)field, TRUE);
    SendMessageA(field, EM_SETSEL, 0, -1);
}

void ShowStoredLengths(HWND dialog, const LengthFields& fields)
{
    int32_t units = UnitsEntry(Settings.OptUnits);
    for (int i = 0; i < fields.count; i++)
        WriteNumberField(dialog, fields.ids[i], ShownLength(*fields.stored[i], units));

    HWND list = GetDlgItem(dialog, IDC_UNITS);
    SendMessageA(list, CB_ADDSTRING, 0, (LPARAM) "cm");
    SendMessageA(list, CB_ADDSTRING, 0, (LPARAM) "inch");
    SendMessageA(list, CB_SETCURSEL, units, 0);
}

// The unit switch takes effect at once, also for a dialog that is then cancelled.
void SwitchUnits(HWND dialog, const LengthFields& fields)
{
    LRESULT entry = SendDlgItemMessageA(dialog, IDC_UNITS, CB_GETCURSEL, 0, 0);
    if (entry < 0 || entry >= UnitsCount || entry == Settings.OptUnits)
        return;
    Settings.OptUnits = (int32_t)entry;
    double factor = UnitSwitchFactor(Settings.OptUnits);
    for (int i = 0; i < fields.count; i++) {
        double value = ReadNumberField(dialog, fields.ids[i]);
        if (value == NumberFieldFailure)
            return;  // the rest keep their text; the user corrects this one in the new unit
        WriteNumberField(dialog, fields.ids[i], value * factor);
    }
}

// All fields or none: the first one that is no number, or no length its setting can take (a
// monitor of no size, a length beyond a float), keeps the dialog open.
bool StoreLengths(HWND dialog, const LengthFields& fields)
{
    LRESULT entry = SendDlgItemMessageA(dialog, IDC_UNITS, CB_GETCURSEL, 0, 0);
    int32_t chosen = entry >= 0 && entry < UnitsCount ? (int32_t)entry : Settings.OptUnits;
    int32_t units = UnitsEntry(chosen);
    float lengths[MaxLengthFields];
    for (int i = 0; i < fields.count; i++) {
        double value = ReadNumberField(dialog, fields.ids[i]);
        if (value == NumberFieldFailure)
            return false;
        lengths[i] = StoredLength(value, units);
        if (!LengthFitsRule(lengths[i], fields.rule)) {
            RefuseNumberField(dialog, fields.ids[i], true);
            return false;
        }
    }
    Settings.OptUnits = chosen;
    for (int i = 0; i < fields.count; i++)
        *fields.stored[i] = lengths[i];
    return true;
}

// Shared by both dialogs: they differ only in their fields, which the dialog's lParam names.
INT_PTR CALLBACK LengthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LengthFields* fields = (const LengthFields*)GetWindowLongPtrA(dialog, DWLP_USER);
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        ShowStoredLengths(dialog, *(const LengthFields*)lParam);
        return TRUE;
    case WM_COMMAND:
        if (!fields)
            break;
        switch (LOWORD(wParam)) {
        case IDC_UNITS:
            if (HIWORD(wParam) == CBN_SELCHANGE)
                SwitchUnits(dialog, *fields);
            return TRUE;
        case IDOK:
            if (StoreLengths(dialog, *fields))
                EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 2);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

double ReadNumberField(HWND dialog, int id)
{
    char text[NumberFieldTextSize] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    double value = 0.0;
    NumberCheck check = CheckNumberText(text, &value);
    if (check == NumberValid)
        return value;
    // The mark itself cannot be told from a failure: the field is pointed out without a message.
    RefuseNumberField(dialog, id, check == NumberInvalid);
    return NumberFieldFailure;
}

void WriteNumberField(HWND dialog, int id, double value)
{
    char text[NumberTextSize];
    FormatNumberText(value, text, sizeof text);
    SetDlgItemTextA(dialog, id, text);
}

INT_PTR CustomMonitorDialog(HWND owner)
{
    PrepareCustomMonitorSize();  // stays even when the dialog is cancelled
    return RunOwnDialog(IDD_CUSTOMMONITOR, owner, LengthDialogProc, (LPARAM)&MonitorFields);
}

INT_PTR PageMarginsDialog(HWND owner)
{
    return RunOwnDialog(IDD_MARGINS, owner, LengthDialogProc, (LPARAM)&MarginFields);
}
