// Whole-window capture to PNG, shared by the tests and the gallery.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace quarn {

// Redraws the window with its frame and children, then copies it from the window DC (PrintWindow
// and WM_PRINT draw no children) and writes a PNG.
bool CaptureWindowToPng(HWND hwnd, const std::string& path);

// Copies each window from its window DC, at its place on the screen, onto one white picture of
// the rectangle that holds them all (a popup with its owner), and writes a PNG; no redraw.
bool CaptureWindowsToPng(const std::vector<HWND>& windows, const std::string& path);

}  // namespace quarn
