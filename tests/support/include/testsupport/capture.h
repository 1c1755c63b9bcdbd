// Whole-window capture to PNG, shared by the tests and the gallery.
#pragma once
#include <windows.h>

#include <string>

namespace quarn {

// Redraws the window with its frame and children, then copies it from the window DC (PrintWindow
// and WM_PRINT draw no children) and writes a PNG.
bool CaptureWindowToPng(HWND hwnd, const std::string& path);

}  // namespace quarn
