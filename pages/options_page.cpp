// The Options page: general options, capture mode, hot-key, default action, default colour mode and monitor size, each stored the moment it changes.
#include <windows.h>

#include <commctrl.h>

#include "actions/shell_link.h"
#include "core/color_mode.h"
#include "pages/measure_dialogs.h"
#include "pages/monitor_choice.h"
#include "pages/pages.h"
#include "res/resource.h"
#include "settings/settings.h"

namespace {

// Ties a radio button's control id to the value stored for it, so one table serves both
// directions: CheckRadios goes from the stored value to the button, CheckedRadioValue from the
// button back to the value.
struct RadioValue {
    int id;
    int32_t value;
};

const RadioValue CaptureModeRadios[] = {
    {IDC_CAPRECT, 0}, {IDC_CAPWINDOW, 1}, {IDC_CAPSCREEN, 2}};

const RadioValue DefaultActionRadios[] = {
    {IDC_ACTNONE, 0}, {IDC_ACTSAVEAS, 1}, {IDC_ACTCOPY, 2},
    {IDC_ACTPRINT, 3}, {IDC_ACTEDIT, 4}, {IDC_ACTSAVE, 5}};

const int CaptureModeRadioCount = sizeof CaptureModeRadios / sizeof CaptureModeRadios[0];
const int DefaultActionRadioCount = sizeof DefaultActionRadios / sizeof DefaultActionRadios[0];

// Each radio shows whether the stored value is its own: a value outside the list checks none.
// (CheckRadioButton would also clear the ids lying between these non-adjacent ones.)
void CheckRadios(HWND page, const RadioValue* radios, int count, int32_t stored)
{
    for (int i = 0; i < count; i++)
        CheckDlgButton(page, radios[i].id, radios[i].value == stored ? BST_CHECKED : BST_UNCHECKED);
}

// The value of radio `id` when it reports checked; false for an unchecked one or another id.
bool CheckedRadioValue(HWND page, const RadioValue* radios, int count, int id, int32_t* value)
{
    // `*value` is written only on the path that returns true, so callers may use it only after a
    // true result.
    for (int i = 0; i < count; i++) {
        if (radios[i].id == id) {
            if (IsDlgButtonChecked(page, id) != BST_CHECKED)
                return false;
            *value = radios[i].value;
            return true;
        }
    }
    return false;
}

// Gives exactly 1 or 0 for the Settings fields; an indeterminate box counts as 0.
int32_t CheckState(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
}

// Only an exact 1 checks the box. A stored 2 shows as unchecked, yet stays in Settings until a
// command from that box stores a new state.
void CheckIfOne(HWND page, int id, int32_t stored)
{
    CheckDlgButton(page, id, stored == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void FillPage(HWND page)
{
    HWND colours = GetDlgItem(page, IDC_DEFCOLOR);
    for (int mode = 0; mode < ColorModeCount; mode++)
        SendMessageA(colours, CB_ADDSTRING, 0, (LPARAM)ColorModeName(mode));
    SendMessageA(colours, CB_SETCURSEL, ListEntryFor(Settings.OptDefCol, ColorModeCount), 0);

    CheckIfOne(page, IDC_AUTOSTART, Settings.OptAStart);
    CheckIfOne(page, IDC_STARTMIN, Settings.OptStMin);
    CheckIfOne(page, IDC_HIDEONACTION, Settings.OptAHide);
    CheckIfOne(page, IDC_ALLMONITORS, Settings.OptAllMon);

    CheckRadios(page, DefaultActionRadios, DefaultActionRadioCount, Settings.OptDefAct);

    CheckDlgButton(page, IDC_HKPRINTSCREEN, Settings.OptHotKey == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_HKUSER, Settings.OptHotKey == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(page, IDC_HOTKEY), Settings.OptHotKey == 1);
    SendDlgItemMessageA(page, IDC_HOTKEY, HKM_SETHOTKEY, (WPARAM)(Settings.OptHtKyVal & 0xFFFF), 0);

    // Beside the field rather than in it, where it would cover the field's last digit.
    SendDlgItemMessageA(page, IDC_DELAYSPIN, UDM_SETBUDDY, (WPARAM)GetDlgItem(page, IDC_DELAY), 0);
    SendDlgItemMessageA(page, IDC_DELAYSPIN, UDM_SETRANGE32, 0, DelaySecondsMax);
    SetDlgItemInt(page, IDC_DELAY, UINT(DelaySecondsOf(Settings.OptDelay)), FALSE);
    SendDlgItemMessageA(page, IDC_DELAYHOTKEY, HKM_SETHOTKEY, (WPARAM)(Settings.OptDlyHtKy & 0xFFFF), 0);
    CheckIfOne(page, IDC_POINTER, Settings.OptPointer);

    HWND monitors = GetDlgItem(page, IDC_MONITOR);
    for (int row = 0; row < MonitorRowCount; row++)
        SendMessageA(monitors, CB_ADDSTRING, 0, (LPARAM)MonitorSizeTable[row].name);
    SendMessageA(monitors, CB_SETCURSEL, ListEntryFor(Settings.OptMon, MonitorRowCount), 0);
}

void TakeUserHotKey(HWND page)
{
    LRESULT key = SendDlgItemMessageA(page, IDC_HOTKEY, HKM_GETHOTKEY, 0, 0);
    Settings.OptHtKyVal = (int32_t)(key & 0xFFFF);
    ShellLink.registerHotKey();
}

// A number of seconds from 0 to 30 is stored as it is typed; anything else stays in the field
// only until the field loses the focus, when it shows the stored delay again.
void TakeDelay(HWND page, int notification)
{
    BOOL number = FALSE;
    const UINT seconds = GetDlgItemInt(page, IDC_DELAY, &number, FALSE);
    if (number && seconds <= UINT(DelaySecondsMax))
        Settings.OptDelay = int32_t(seconds);
    else if (notification == EN_KILLFOCUS)
        SetDlgItemInt(page, IDC_DELAY, UINT(DelaySecondsOf(Settings.OptDelay)), FALSE);
}

// Reached from the custom row and from the button. The button can be pressed while a preset row is
// in force, so a result of 1 also moves OptMon and the list to the custom row. CB_SETCURSEL sends
// no selection notification, so this does not run OnCommand again.
void RunCustomSize(HWND page)
{
    if (CustomMonitorDialog(page) == 1) {
        Settings.OptMon = MonitorRowCustom;
        SendDlgItemMessageA(page, IDC_MONITOR, CB_SETCURSEL, MonitorRowCustom, 0);
        SaveRunningSettings();
    }
}

void OnCommand(HWND page, int id, int notification)
{
    int32_t value = 0;
    switch (id) {
    case IDC_DELAY:
        TakeDelay(page, notification);
        return;
    case IDC_DELAYHOTKEY: {
        LRESULT key = SendDlgItemMessageA(page, IDC_DELAYHOTKEY, HKM_GETHOTKEY, 0, 0);
        Settings.OptDlyHtKy = (int32_t)(key & 0x0FFF);
        ShellLink.registerDelayHotKey();
        return;
    }
    case IDC_POINTER:
        Settings.OptPointer = CheckState(page, id);
        return;
    case IDC_AUTOSTART:
        Settings.OptAStart = CheckState(page, id);
        return;
    case IDC_STARTMIN:
        Settings.OptStMin = CheckState(page, id);
        return;
    case IDC_HIDEONACTION:
        Settings.OptAHide = CheckState(page, id);
        return;
    case IDC_ALLMONITORS:
        Settings.OptAllMon = CheckState(page, id);
        return;
    case IDC_DEFCOLOR: {
        // Every notification of the list comes here; only a real selection is stored.
        LRESULT entry = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
        if (entry >= 0 && entry < ColorModeCount)
            Settings.OptDefCol = (int32_t)entry;
        return;
    }
    case IDC_HKPRINTSCREEN:
        if (IsDlgButtonChecked(page, id) == BST_CHECKED) {
            Settings.OptHotKey = 0;
            EnableWindow(GetDlgItem(page, IDC_HOTKEY), FALSE);
            ShellLink.registerHotKey();
        }
        return;
    case IDC_HKUSER:
        if (IsDlgButtonChecked(page, id) == BST_CHECKED) {
            Settings.OptHotKey = 1;
            EnableWindow(GetDlgItem(page, IDC_HOTKEY), TRUE);
            TakeUserHotKey(page);
        }
        return;
    case IDC_HOTKEY:
        TakeUserHotKey(page);
        return;
    case IDC_MONITOR: {
        LRESULT entry = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
        if (ChooseMonitorRow((int32_t)entry) == MonitorChosenCustom)
            RunCustomSize(page);
        return;
    }
    case IDC_CUSTOM:
        RunCustomSize(page);
        return;
    }
    if (CheckedRadioValue(page, CaptureModeRadios, CaptureModeRadioCount, id, &value))
        Settings.OptCapMode = value;
    else if (CheckedRadioValue(page, DefaultActionRadios, DefaultActionRadioCount, id, &value))
        Settings.OptDefAct = value;
}

}  // namespace

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page);
        FillPage(page);
        break;  // FALSE: a hidden page takes no focus
    case WM_SHOWWINDOW:
        if (wParam)
            ShellLink.setCommandCaption("&New");
        // The capture overlay switches the mode while it runs, so it is shown afresh each time.
        CheckRadios(page, CaptureModeRadios, CaptureModeRadioCount, Settings.OptCapMode);
        break;
    case WM_COMMAND:
        OnCommand(page, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
