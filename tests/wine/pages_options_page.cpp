// Wine-side tests of the Options page through Pictrove.exe: stored options shown, every control stored, the hot-key.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "tests/wine/pages_options_support.h"
#include "tests/wine/shell_support.h"

using namespace opttest;

namespace {

// Starts the program with chosen registry values, works the controls of its Options page from
// outside and compares both directions: stored values against what the page shows, and clicks
// against what is stored after an orderly quit. Start is the usual way in; the test of shown
// values starts the program itself, because a stored option can leave the main window hidden. The
// hot-key tests ask the system whether a key combination is taken, so they see the registration
// itself and not just the page's state. TearDown ends the program and removes its settings even
// after a failed assertion.
class OptionsPageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        wt::Close(&app);
        wt::DeleteSettings();
    }
    void Start(const Stored& stored)
    {
        ASSERT_TRUE(StartWithStored(stored, &app));
        ASSERT_TRUE(ShowOptionsPage(app));
        page = OptionsPage(app);
        ASSERT_TRUE(page);
    }
    wt::App app;
    HWND page = nullptr;
};

const int CheckBoxes[] = {IDC_AUTOSTART, IDC_STARTMIN, IDC_HIDEONACTION};
// In both radio tables the index is the stored value: capture mode 1 is IDC_CAPWINDOW, action 3 is
// IDC_ACTPRINT.
const int CaptureRadios[] = {IDC_CAPRECT, IDC_CAPWINDOW, IDC_CAPSCREEN};
const int ActionRadios[] = {IDC_ACTNONE, IDC_ACTSAVEAS, IDC_ACTCOPY, IDC_ACTPRINT, IDC_ACTEDIT, IDC_ACTSAVE};

// Collects the checked ids in table order, so expected lists must use that order. A radio group
// with two buttons checked, or none, shows up as a difference.
std::vector<int> CheckedOf(HWND page, const int* ids, int count)
{
    std::vector<int> checked;
    for (int i = 0; i < count; i++)
        if (Checked(page, ids[i]))
            checked.push_back(ids[i]);
    return checked;
}

// First the values put into the registry, then what the page has to show for them.
struct ShownCase {
    const char* name;
    DWORD autoStart, startMin, hideOnAction, captureMode, defaultAction, hotKeyChoice, colour, monitor;
    std::vector<int> checkBoxes, captureRadio, actionRadio;
    bool printScreen, userKey;
    int colourEntry, monitorEntry;
};

TEST_F(OptionsPageTest, ControlsShowTheStoredOptions)
{
    // A check box is checked for 1 alone: 2, 7 and 0xFFFFFFFF leave it empty. A radio or list
    // value beyond its range must not fall back to the first entry.
    const ShownCase cases[] = {
        {"in range", 1, 0, 1, 1, 3, 1, 4, 6,
         {IDC_AUTOSTART, IDC_HIDEONACTION}, {IDC_CAPWINDOW}, {IDC_ACTPRINT}, false, true, 4, 6},
        {"other rows", 0, 1, 0, 2, 5, 0, 0, 0,
         {IDC_STARTMIN}, {IDC_CAPSCREEN}, {IDC_ACTSAVE}, true, false, 0, 0},
        // A hand-edited registry: values outside their lists select and check nothing.
        {"out of range", 2, 7, 0xFFFFFFFF, 5, 9, 4, 17, 0xFFFFFFFD,
         {}, {}, {}, false, false, -1, -1},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stored stored;
        stored.dwords = {{"OptAStart", c.autoStart}, {"OptStMin", c.startMin}, {"OptAHide", c.hideOnAction},
                         {"OptCapMode", c.captureMode}, {"OptDefAct", c.defaultAction},
                         {"OptHotKey", c.hotKeyChoice}, {"OptHtKyVal", 0x0278}, {"OptDefCol", c.colour},
                         {"OptMon", c.monitor}};
        // "Start minimized" leaves the window hidden: show it as the tray's "Open" does.
        ASSERT_TRUE(StartWithStored(stored, &app));
        if (!IsWindowVisible(app.main))
            PostMessageA(app.main, WM_COMMAND, 40001, 0);
        ASSERT_TRUE(ShowOptionsPage(app));
        page = OptionsPage(app);

        EXPECT_EQ(c.checkBoxes, CheckedOf(page, CheckBoxes, 3));
        EXPECT_EQ(c.captureRadio, CheckedOf(page, CaptureRadios, 3));
        EXPECT_EQ(c.actionRadio, CheckedOf(page, ActionRadios, 6));
        EXPECT_EQ(c.printScreen, Checked(page, IDC_HKPRINTSCREEN));
        EXPECT_EQ(c.userKey, Checked(page, IDC_HKUSER));
        // The key field is enabled exactly when the user's own key is chosen, so an unknown choice
        // disables it too.
        EXPECT_EQ(c.userKey, IsWindowEnabled(GetDlgItem(page, IDC_HOTKEY)) != FALSE);
        // The stored key is shown in every case, even while the field is disabled.
        EXPECT_EQ(0x0278, SendDlgItemMessageA(page, IDC_HOTKEY, HKM_GETHOTKEY, 0, 0));
        EXPECT_EQ(6, SendDlgItemMessageA(page, IDC_DEFCOLOR, CB_GETCOUNT, 0, 0));
        // -1 is CB_ERR, the answer of a combo box with nothing selected.
        EXPECT_EQ(c.colourEntry, Selected(page, IDC_DEFCOLOR));
        EXPECT_EQ(9, SendDlgItemMessageA(page, IDC_MONITOR, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(c.monitorEntry, Selected(page, IDC_MONITOR));
        if (c.colourEntry == 4)
            wt::TakeScreenshot("pages_options_page");
        // Each case needs a new start, since the registry values are put in place before the
        // program runs.
        QuitInOrder(&app);
    }
}

TEST_F(OptionsPageTest, ListsHoldTheModeAndMonitorNames)
{
    Start({});
    const wchar_t* const colours[] = {L"Original", L"Grayscale", L"1 Bit", L"4 Bit", L"8 Bit", L"24 Bit"};
    const wchar_t* const monitors[] = {L"Ignore", L"Custom", L"14 \"", L"15 \"", L"17 \"",
                                       L"19 \"", L"20 \"", L"21 \"", L"24 \""};
    // CB_GETLBTEXT across processes writes UTF-16 whichever entry point sends it.
    wchar_t text[64];
    for (int i = 0; i < 6; i++) {
        SendMessageW(GetDlgItem(page, IDC_DEFCOLOR), CB_GETLBTEXT, i, (LPARAM)text);
        EXPECT_STREQ(colours[i], text);
    }
    for (int i = 0; i < 9; i++) {
        SendMessageW(GetDlgItem(page, IDC_MONITOR), CB_GETLBTEXT, i, (LPARAM)text);
        EXPECT_STREQ(monitors[i], text);
    }
}

TEST_F(OptionsPageTest, EveryControlStoresItsOptionAtOnce)
{
    Stored stored;
    stored.dwords = {{"OptAStart", 0}, {"OptAHide", 1}, {"OptCapMode", 0}, {"OptDefAct", 0}, {"OptDefCol", 0},
                     {"OptAllMon", 0}};
    Start(stored);
    EXPECT_FALSE(Checked(page, IDC_ALLMONITORS));
    Click(page, IDC_ALLMONITORS);
    Click(page, IDC_AUTOSTART);
    Click(page, IDC_STARTMIN);
    Click(page, IDC_HIDEONACTION);
    Click(page, IDC_CAPWINDOW);
    Click(page, IDC_ACTSAVE);
    Choose(page, IDC_DEFCOLOR, 2);
    Choose(page, IDC_MONITOR, 3);
    ASSERT_TRUE(wt::WaitFor([&] { return Selected(page, IDC_MONITOR) == 3; }, 2000));
    wt::PumpFor(200);
    QuitInOrder(&app);

    const struct {
        const char* name;
        DWORD value;
    } dwords[] = {{"OptAStart", 1}, {"OptStMin", 1}, {"OptAHide", 0}, {"OptCapMode", 1},
                  {"OptDefAct", 5}, {"OptDefCol", 2}, {"OptMon", 3}, {"OptAllMon", 1}};
    for (const auto& d : dwords)
        EXPECT_EQ(d.value, StoredDword(d.name)) << d.name;
    EXPECT_EQ(28.2f, StoredFloat("OptMonW"));
    EXPECT_EQ(21.2f, StoredFloat("OptMonH"));
}

// "All monitors" shows the stored choice, and a value that is no choice (read as 0) shows unticked;
// a click ticks it and stores 1, another takes it back.
TEST_F(OptionsPageTest, AllMonitorsBoxShowsAndStoresTheChoice)
{
    const struct {
        DWORD stored;
        bool ticked;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Stored stored;
        stored.dwords = {{"OptAllMon", c.stored}};
        Start(stored);
        if (c.ticked)
            wt::TakeScreenshot("options-all-monitors");
        EXPECT_EQ(c.ticked, Checked(page, IDC_ALLMONITORS));
        Click(page, IDC_ALLMONITORS);
        QuitInOrder(&app);
        EXPECT_EQ(c.ticked ? 0u : 1u, StoredDword("OptAllMon"));
    }
}

TEST_F(OptionsPageTest, EachActionRadioStoresItsAction)
{
    Start({});
    const struct {
        int id;
        DWORD action;
    } radios[] = {{IDC_ACTSAVEAS, 1}, {IDC_ACTCOPY, 2}, {IDC_ACTPRINT, 3}, {IDC_ACTEDIT, 4},
                  {IDC_ACTNONE, 0}, {IDC_ACTSAVE, 5}, {IDC_CAPSCREEN, 5}, {IDC_CAPRECT, 5}};
    // Each click leaves only that radio of its group checked; quitting after the last shows the
    // action of the one before the capture-mode clicks, which must not touch it.
    for (const auto& r : radios)
        Click(page, r.id);
    // Both groups keep a checked button of their own: the capture clicks at the end must not
    // uncheck the action.
    EXPECT_TRUE(Checked(page, IDC_ACTSAVE));
    EXPECT_TRUE(Checked(page, IDC_CAPRECT));
    QuitInOrder(&app);
    EXPECT_EQ(5u, StoredDword("OptDefAct"));
    // IDC_CAPRECT was clicked last, and its mode is 0.
    EXPECT_EQ(0u, StoredDword("OptCapMode"));
}

TEST_F(OptionsPageTest, ShowingThePageAgainShowsTheCaptureModeInForce)
{
    Stored stored;
    stored.dwords = {{"OptCapMode", 0}};
    Start(stored);
    ASSERT_TRUE(Checked(page, IDC_CAPRECT));
    // The overlay switches the mode while it runs; here the page's own radio is unchecked
    // behind its back, and hiding and showing the page puts the stored mode back.
    SendMessageA(GetDlgItem(page, IDC_CAPRECT), BM_SETCHECK, BST_UNCHECKED, 0);
    // BM_SETCHECK changes the look of a button without a click notification, so the program's own
    // mode stays 0 while the page shows another.
    SendMessageA(GetDlgItem(page, IDC_CAPSCREEN), BM_SETCHECK, BST_CHECKED, 0);
    // Leaving for another tab and coming back makes the page load its radios again.
    ASSERT_TRUE(shelltest::ClickTab(app.main, 0));
    ASSERT_TRUE(ShowOptionsPage(app));
    EXPECT_TRUE(Checked(page, IDC_CAPRECT));
    EXPECT_FALSE(Checked(page, IDC_CAPSCREEN));
}

TEST_F(OptionsPageTest, HotKeyFollowsTheRadiosAndTheControl)
{
    Stored stored;
    stored.dwords = {{"OptHotKey", 1}, {"OptHtKyVal", 0x0278}};   // Control + F9
    Start(stored);
    // The main window can be up before the key is registered, so the first check waits for it.
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(MOD_CONTROL, VK_F9); }, 3000));

    Click(page, IDC_HKPRINTSCREEN);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_HOTKEY)));
    EXPECT_TRUE(wt::HotKeyTaken(0, VK_SNAPSHOT));
    // Changing the choice has to release the old key as well as take the new one; otherwise both
    // would be taken.
    EXPECT_FALSE(wt::HotKeyTaken(MOD_CONTROL, VK_F9));

    Click(page, IDC_HKUSER);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_HOTKEY)));
    EXPECT_TRUE(wt::HotKeyTaken(MOD_CONTROL, VK_F9));
    EXPECT_FALSE(wt::HotKeyTaken(0, VK_SNAPSHOT));

    // A new key in the control: Alt + Shift + F7; bits above 16 are dropped.
    HWND control = GetDlgItem(page, IDC_HOTKEY);
    // The key is in the low byte and the modifiers in the high one: F7 is 0x76, Alt 4 and Shift 1,
    // together 0x0576.
    SendMessageA(control, HKM_SETHOTKEY, MAKEWORD(VK_F7, HOTKEYF_ALT | HOTKEYF_SHIFT), 0);
    // Sends the page the notification that a change in the field brings, so that it reads the new
    // key.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY, EN_CHANGE), (LPARAM)control);
    EXPECT_TRUE(wt::HotKeyTaken(MOD_ALT | MOD_SHIFT, VK_F7));
    EXPECT_FALSE(wt::HotKeyTaken(MOD_CONTROL, VK_F9));

    // An emptied control leaves no hot-key at all.
    SendMessageA(control, HKM_SETHOTKEY, 0, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY, EN_CHANGE), (LPARAM)control);
    EXPECT_FALSE(wt::HotKeyTaken(MOD_ALT | MOD_SHIFT, VK_F7));
    // The choice is still the user's key, so an empty one must not bring Print Screen back.
    EXPECT_FALSE(wt::HotKeyTaken(0, VK_SNAPSHOT));
    EXPECT_FALSE(WaitMessage(app, 300)) << "an empty key is no refused key";
    QuitInOrder(&app);
    // Quitting keeps the choice of a user key, together with the empty key 0.
    EXPECT_EQ(1u, StoredDword("OptHotKey"));
    EXPECT_EQ(0u, StoredDword("OptHtKyVal"));
}

TEST_F(OptionsPageTest, KeysTypedIntoTheControlBecomeTheHotKey)
{
    Stored stored;
    stored.dwords = {{"OptHotKey", 1}, {"OptHtKyVal", 0x0278}};
    Start(stored);
    HWND control = GetDlgItem(page, IDC_HOTKEY);
    SetForegroundWindow(app.main);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 3000));
    ASSERT_TRUE(wt::ClickInto(control));
    // Ctrl held in the X server, as a person holds it: after a mouse event (the click) Wine can take
    // the modifiers' state from X, where a Ctrl sent through SendInput alone is up.
    ASSERT_TRUE(wt::XKey("keydown", "Control_L"));
    wt::KeyPress(VK_F8);
    // The control is watched, not the hot-key. The program registers the key anew at each change
    // of the control (a modifier's release too), and a probe (RegisterHotKey) made between its
    // unregistering and registering takes the key from it, which then says it could not be set.
    // The control answers once its thread has handled the key, and with it the registration; Ctrl
    // is released after the one probe.
    const bool shown = wt::WaitFor([&] {
        return SendMessageA(control, HKM_GETHOTKEY, 0, 0) == MAKEWORD(VK_F8, HOTKEYF_CONTROL);
    }, 3000);
    const bool registered = shown && wt::HotKeyTaken(MOD_CONTROL, VK_F8);
    ASSERT_TRUE(wt::XKey("keyup", "Control_L"));
    ASSERT_TRUE(shown) << "the control holds " << std::hex << SendMessageA(control, HKM_GETHOTKEY, 0, 0);
    HWND refused = WaitMessage(app, registered ? 0 : 1000);
    EXPECT_TRUE(registered) << (refused ? MessageText(refused) : std::string("no message"));
    EXPECT_FALSE(wt::HotKeyTaken(MOD_CONTROL, VK_F9));
    QuitInOrder(&app);
    EXPECT_EQ((DWORD)MAKEWORD(VK_F8, HOTKEYF_CONTROL), StoredDword("OptHtKyVal"));
}

// The delayed capture's seconds and hot-key and the pointer option: shown as stored, stored as
// changed; a delay outside 0..30 is not taken, and the field shows the delay in force again.
TEST_F(OptionsPageTest, DelayHotKeyAndPointerAreShownAndStored)
{
    Stored stored;
    stored.dwords = {{"OptDelay", 12}, {"OptPointer", 1}};
    Start(stored);
    EXPECT_EQ("12", wt::TextOf(GetDlgItem(page, IDC_DELAY)));
    EXPECT_TRUE(Checked(page, IDC_POINTER));
    EXPECT_EQ(0x012C, LOWORD(SendDlgItemMessageA(page, IDC_DELAYHOTKEY, HKM_GETHOTKEY, 0, 0)));
    EXPECT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(MOD_SHIFT, VK_SNAPSHOT); }, 3000)) << "Shift+Print Screen at first";
    wt::TakeScreenshot("pages_options_delay");

    HWND delay = GetDlgItem(page, IDC_DELAY);
    const struct {
        const char* typed;
        DWORD stored;
    } typings[] = {{"7", 7}, {"0", 0}, {"30", 30}, {"31", 30}, {"", 30}, {"4", 4}};
    for (const auto& t : typings) {
        SCOPED_TRACE(t.typed);
        SendMessageA(delay, WM_SETTEXT, 0, (LPARAM)t.typed);   // the field sends its change itself
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DELAY, EN_KILLFOCUS), (LPARAM)delay);
        char shown[16] = "";
        SendMessageA(delay, WM_GETTEXT, sizeof shown, (LPARAM)shown);
        EXPECT_EQ(std::to_string(t.stored), shown) << "the field shows the delay in force once left";
    }

    Click(page, IDC_POINTER);
    EXPECT_FALSE(Checked(page, IDC_POINTER));

    HWND control = GetDlgItem(page, IDC_DELAYHOTKEY);
    SendMessageA(control, HKM_SETHOTKEY, MAKEWORD(VK_F11, HOTKEYF_CONTROL), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DELAYHOTKEY, EN_CHANGE), (LPARAM)control);
    EXPECT_TRUE(wt::HotKeyTaken(MOD_CONTROL, VK_F11));
    EXPECT_FALSE(wt::HotKeyTaken(MOD_SHIFT, VK_SNAPSHOT));
    EXPECT_TRUE(wt::HotKeyTaken(0, VK_SNAPSHOT)) << "the capture hot-key stays";
    QuitInOrder(&app);
    EXPECT_EQ(4u, StoredDword("OptDelay"));
    EXPECT_EQ(0u, StoredDword("OptPointer"));
    EXPECT_EQ((DWORD)MAKEWORD(VK_F11, HOTKEYF_CONTROL), StoredDword("OptDlyHtKy"));
}

}  // namespace
