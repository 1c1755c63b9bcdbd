/*
 * Plays mouse and keyboard input by sending window messages synchronously, so the window has
 * handled each one when the helper returns. Key state and the real cursor are set through the
 * system instead.
 */
#include "testsupport/input.h"

namespace quarn::test {

void MouseMove(HWND hwnd, int x, int y, WPARAM keys)
{
    SendMessageA(hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

void LeftClick(HWND hwnd, int x, int y)
{
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void LeftDoubleClick(HWND hwnd, int x, int y)
{
    LeftClick(hwnd, x, y);
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void RightClick(HWND hwnd, int x, int y)
{
    SendMessageA(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageA(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

void KeyPress(HWND hwnd, UINT vk)
{
    UINT scan = MapVirtualKeyA(vk, 0);
    SendMessageA(hwnd, WM_KEYDOWN, vk, 1 | (scan << 16));
    // The top two bits mark a key that was down and is now released: scan code 0x1C gives
    // 0x001C0001 down, 0xC01C0001 up.
    SendMessageA(hwnd, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
}

void SetKeyDown(UINT vk, bool down)
{
    BYTE state[256];
    GetKeyboardState(state);
    // GetKeyState reads the high bit as "down"; the toggle bit is cleared either way.
    state[vk & 0xFF] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

void RealCursorTo(int screenX, int screenY)
{
    SetCursorPos(screenX, screenY);
}

}  // namespace quarn::test
