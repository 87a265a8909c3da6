// The keyboard watch's thread, its low-level hook, and the hand-over of the held keys. Keys reach
// the window that is in front when the system takes them from the input stream; the overlay comes
// to the front only some tens of milliseconds after the hot-key (the screen copy, the window), and
// what is typed in between would reach the window the user was in. The hook sees each key before
// any window does, in order, so from the hot-key on nothing can slip past.
#include "capture/keyboard_watch.h"

#include <string.h>

#include "capture/type_ahead.h"
#include "actions/shell_link.h"

namespace {

// Marks the keys this program sends itself when it lets held keys go, so the hook passes them.
const ULONG_PTR OwnInput = 0x50747276;   // "Ptrv"
// Held keys that no one took are let go after this long (a hot-key the system did not deliver).
const UINT GiveUpMs = 2000;

CRITICAL_SECTION Lock;
bool LockReady = false;
TypeAheadState State = {};
uint32_t WatchedKey = 0;
uint32_t WatchedModifiers = 0;
HANDLE Thread = 0;
DWORD ThreadId = 0;
HANDLE Ready = 0;
bool Hooked = false;
UINT_PTR GiveUpTimer = 0;
// Counts the holdings, so that the give-up timer of one that has ended leaves a later one alone.
uint32_t Holding = 0;
uint32_t TimedHolding = 0;

uint32_t ModifiersHeld()
{
    uint32_t held = 0;
    if (GetAsyncKeyState(VK_MENU) & 0x8000)
        held |= WatchModAlt;
    if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
        held |= WatchModControl;
    if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
        held |= WatchModShift;
    if ((GetAsyncKeyState(VK_LWIN) | GetAsyncKeyState(VK_RWIN)) & 0x8000)
        held |= WatchModWin;
    return held;
}

LRESULT CALLBACK WatchProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const KBDLLHOOKSTRUCT* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        if (key->dwExtraInfo != OwnInput) {
            const bool up = (key->flags & LLKHF_UP) != 0;
            bool keep;
            bool started = false;
            EnterCriticalSection(&Lock);
            // The hot-key itself always passes, so that the system delivers it (a second press
            // closes the overlay); its first press starts the holding. The hook holds up every key
            // of the desktop: the modifiers (four calls to the system) are read for the hot-key's
            // own key only.
            if (!up && uint32_t(key->vkCode) == WatchedKey &&
                IsHotKeyPress(uint32_t(key->vkCode), ModifiersHeld(), WatchedKey, WatchedModifiers)) {
                keep = false;
                if (!State.holding) {
                    StartHolding(&State);
                    ++Holding;
                    started = true;
                }
            } else {
                keep = HoldKey(&State, {uint32_t(key->vkCode), uint32_t(key->scanCode), uint32_t(key->flags), up});
            }
            LeaveCriticalSection(&Lock);
            if (started)
                PostThreadMessageA(ThreadId, WM_APP, WPARAM(Holding), 0);
            if (keep)
                return 1;
        }
    }
    (void)wParam;
    return CallNextHookEx(0, code, wParam, lParam);
}

// Sends the keys as input again, marked as ours so the hook lets them pass.
void SendAgain(const HeldKey* keys, int count)
{
    for (int i = 0; i < count; ++i) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = WORD(keys[i].virtualKey);
        input.ki.wScan = WORD(keys[i].scanCode);
        input.ki.dwFlags = (keys[i].up ? KEYEVENTF_KEYUP : 0) | ((keys[i].flags & LLKHF_EXTENDED) ? KEYEVENTF_EXTENDEDKEY : 0);
        input.ki.dwExtraInfo = OwnInput;
        SendInput(1, &input, sizeof input);
    }
}

// Ends the holding and takes the keys held so far in one step, under the lock; none before the
// lock is set up.
int TakeHeldKeysLocked(HeldKey* keys)
{
    if (!LockReady)
        return 0;
    EnterCriticalSection(&Lock);
    const int count = TakeHeldKeys(&State, keys);
    LeaveCriticalSection(&Lock);
    return count;
}

DWORD WINAPI WatchThread(LPVOID)
{
    MSG message;
    PeekMessageA(&message, 0, 0, 0, PM_NOREMOVE);   // the thread's queue exists before anyone posts to it
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, WatchProc, ShellLink.instance, 0);
    Hooked = hook != 0;
    SetEvent(Ready);
    if (!hook)
        return 0;
    while (GetMessageA(&message, 0, 0, 0) > 0) {
        if (message.hwnd == 0 && message.message == WM_APP) {
            // Holding began: give up after a while if no overlay takes the keys.
            TimedHolding = uint32_t(message.wParam);
            GiveUpTimer = SetTimer(0, GiveUpTimer, GiveUpMs, 0);
        } else if (message.hwnd == 0 && message.message == WM_TIMER) {
            KillTimer(0, GiveUpTimer);
            GiveUpTimer = 0;
            HeldKey keys[HeldKeyCapacity];
            int count = 0;
            EnterCriticalSection(&Lock);
            if (State.holding && Holding == TimedHolding)
                count = TakeHeldKeys(&State, keys);
            LeaveCriticalSection(&Lock);
            SendAgain(keys, count);
        }
        DispatchMessageA(&message);
    }
    UnhookWindowsHookEx(hook);
    return 0;
}

}  // namespace

bool StartKeyboardWatch()
{
    if (Thread)
        return Hooked;
    if (!LockReady) {
        InitializeCriticalSection(&Lock);
        LockReady = true;
    }
    Ready = CreateEventA(0, TRUE, FALSE, 0);
    Thread = CreateThread(0, 0, WatchThread, 0, 0, &ThreadId);
    if (Thread == 0 || Ready == 0) {
        if (Ready)
            CloseHandle(Ready);
        Ready = 0;
        return false;
    }
    WaitForSingleObject(Ready, 5000);
    CloseHandle(Ready);
    Ready = 0;
    return Hooked;
}

void StopKeyboardWatch()
{
    if (Thread == 0)
        return;
    ReleaseHeldKeys();
    PostThreadMessageA(ThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(Thread, 5000);
    CloseHandle(Thread);
    Thread = 0;
    ThreadId = 0;
    Hooked = false;
}

void WatchCaptureHotKey(uint32_t virtualKey, uint32_t modifiers)
{
    if (!LockReady)
        return;
    EnterCriticalSection(&Lock);
    WatchedKey = virtualKey;
    WatchedModifiers = modifiers;
    LeaveCriticalSection(&Lock);
}

void ReleaseHeldKeys()
{
    HeldKey keys[HeldKeyCapacity];
    SendAgain(keys, TakeHeldKeysLocked(keys));
}

void GiveHeldKeysTo(HWND overlay)
{
    HeldKey keys[HeldKeyCapacity];
    // Taken in one step with the end of holding: a key typed from now on reaches the overlay,
    // which is in front, after these.
    const int count = TakeHeldKeysLocked(keys);
    if (count == 0)
        return;
    // The keys never reached this thread's keyboard state: keep one as they would have made it,
    // so Shift and Caps Lock give the characters they gave the user.
    BYTE keyState[256], original[256];
    GetKeyboardState(keyState);
    memcpy(original, keyState, sizeof original);
    for (int i = 0; i < count && IsWindow(overlay); ++i) {
        const HeldKey& key = keys[i];
        const UINT vk = key.virtualKey & 0xFF;
        LPARAM lParam = 1 | LPARAM(key.scanCode & 0xFF) << 16 | ((key.flags & LLKHF_EXTENDED) ? LPARAM(1) << 24 : 0);
        if (key.up) {
            keyState[vk] &= 0x7F;
            lParam |= LPARAM(3) << 30;
        } else {
            keyState[vk] |= 0x80;
        }
        // The hook reports the left and right modifier keys; the shared ones carry the state.
        if (vk == VK_LSHIFT || vk == VK_RSHIFT)
            keyState[VK_SHIFT] = BYTE((keyState[VK_LSHIFT] | keyState[VK_RSHIFT]) & 0x80);
        if (vk == VK_LCONTROL || vk == VK_RCONTROL)
            keyState[VK_CONTROL] = BYTE((keyState[VK_LCONTROL] | keyState[VK_RCONTROL]) & 0x80);
        if (vk == VK_LMENU || vk == VK_RMENU)
            keyState[VK_MENU] = BYTE((keyState[VK_LMENU] | keyState[VK_RMENU]) & 0x80);
        const UINT message = (keyState[VK_MENU] & 0x80) ? (key.up ? WM_SYSKEYUP : WM_SYSKEYDOWN)
                                                        : (key.up ? WM_KEYUP : WM_KEYDOWN);
        // The overlay reads Shift, Control and Alt with GetKeyState: give its thread the held ones.
        SetKeyboardState(keyState);
        SendMessageA(overlay, message, vk, lParam);
        if (key.up || !IsWindow(overlay) || (keyState[VK_CONTROL] & 0x80) || (keyState[VK_MENU] & 0x80))
            continue;
        WORD character = 0;
        if (ToAscii(vk, key.scanCode, keyState, &character, 0) == 1)
            SendMessageA(overlay, WM_CHAR, WPARAM(character & 0xFF), lParam);
    }
    // These keys never came through the thread's queue, whose state follows the real keys again
    // from here on.
    SetKeyboardState(original);
}
