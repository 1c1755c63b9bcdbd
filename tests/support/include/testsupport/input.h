#pragma once
#include <windows.h>

namespace quarn::test {

// Synthetic input sent straight to a window (client coordinates); no focus or screen needed.
void MouseMove(HWND hwnd, int x, int y, WPARAM keys = 0);
void LeftClick(HWND hwnd, int x, int y);
void LeftDoubleClick(HWND hwnd, int x, int y);
void RightClick(HWND hwnd, int x, int y);
void KeyPress(HWND hwnd, UINT vk);

// Makes GetKeyState report `vk` down or up for this thread (Shift, Ctrl...).
void SetKeyDown(UINT vk, bool down);

// Real input through the system: moves the cursor to a screen point (toolbars set hot items).
void RealCursorTo(int screenX, int screenY);

}  // namespace quarn::test
