// Keyboard and mouse input through SendInput, as a user would give it, for Wine-side tests.
#include "tests/wine/support/wine_support.h"

namespace wt {

namespace {
INPUT KeyInput(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void SendKey(WORD vk, bool up) {
    INPUT input = KeyInput(vk, up);
    SendInput(1, &input, sizeof input);
}

void SendMouse(DWORD flags, LONG dx, LONG dy) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}
}  // namespace

void KeyDown(WORD vk) { SendKey(vk, false); }
void KeyUp(WORD vk) { SendKey(vk, true); }

void KeyPress(WORD vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void KeyChord(WORD modifier, WORD vk) {
    INPUT keys[4] = {KeyInput(modifier, false), KeyInput(vk, false), KeyInput(vk, true), KeyInput(modifier, true)};
    SendInput(4, keys, sizeof keys[0]);
}

void TypeText(const char* text) {
    for (const char* c = text; *c; ++c) {
        SHORT scan = VkKeyScanA(*c);
        if (scan == -1) continue;   // not on this layout
        WORD vk = LOBYTE(scan);
        bool shift = (HIBYTE(scan) & 1) != 0;
        // One batch per character: Wine can reset a held Shift to the X server's state between
        // separate calls, which turned a ':' into ';' now and then.
        INPUT keys[4];
        UINT count = 0;
        if (shift) keys[count++] = KeyInput(VK_SHIFT, false);
        keys[count++] = KeyInput(vk, false);
        keys[count++] = KeyInput(vk, true);
        if (shift) keys[count++] = KeyInput(VK_SHIFT, true);
        SendInput(count, keys, sizeof keys[0]);
    }
}

// Rounds up, so that the system's truncating conversion back to pixels lands on `pos` exactly
// (x * 65535 / (size - 1) is one pixel off at places).
LONG AbsoluteCoordinate(int pos, int size) {
    return static_cast<LONG>((static_cast<long long>(pos) * 65536 + size - 1) / size);
}

namespace {
// One absolute input at screen point (x, y), moving there first when `flags` holds a button. The
// point is taken on the whole virtual screen, so it reaches every monitor, at negative
// coordinates too; on one monitor that is the screen itself.
void SendAt(DWORD flags, int x, int y) {
    int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    SendMouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK,
              AbsoluteCoordinate(x - left, width), AbsoluteCoordinate(y - top, height));
}
}  // namespace

bool MouseMove(int x, int y) {
    SendAt(0, x, y);
    // The cursor position can lag behind the input by a good part of a second here.
    return WaitFor([&] {
        POINT at;
        return GetCursorPos(&at) && at.x == x && at.y == y;
    }, 2000, 1);
}

// Under Wine's virtual desktop a bare button press (no position) is sometimes taken at the point
// before the last move when windows appeared or vanished under the cursor just before, although
// GetCursorPos already reports the new point. A press that carries its position lands right.
void MouseDown(int x, int y) {
    SendAt(MOUSEEVENTF_LEFTDOWN, x, y);
}

void MouseUp(int x, int y) {
    SendAt(MOUSEEVENTF_LEFTUP, x, y);
}

void RightDown(int x, int y) {
    SendAt(MOUSEEVENTF_RIGHTDOWN, x, y);
}

void RightUp(int x, int y) {
    SendAt(MOUSEEVENTF_RIGHTUP, x, y);
}

void MouseDown() { SendMouse(MOUSEEVENTF_LEFTDOWN, 0, 0); }
void MouseUp() { SendMouse(MOUSEEVENTF_LEFTUP, 0, 0); }

void Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
}

void ClickCentre(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

bool ClickInto(HWND control, DWORD timeoutMs) {
    ClickCentre(control);
    return WaitFor([&] { return FocusOf(control) == control; }, timeoutMs);
}

void Drag(int x1, int y1, int x2, int y2) {
    MouseMove(x1, y1);
    MouseDown(x1, y1);
    // Through the midpoint, so the target sees a move while the button is down.
    MouseMove((x1 + x2) / 2, (y1 + y2) / 2);
    MouseMove(x2, y2);
    MouseUp(x2, y2);
}

bool HotKeyTaken(UINT modifiers, UINT vk) {
    const int probe = 0xBFFF;   // the highest id an application may use
    if (RegisterHotKey(nullptr, probe, modifiers, vk)) {
        UnregisterHotKey(nullptr, probe);
        return false;
    }
    return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

}  // namespace wt
