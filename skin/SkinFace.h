// The skin's drawing: button faces by state and window frames.
#pragma once

#include <windows.h>

enum SkinState {
    SKIN_NORMAL = 0,
    SKIN_PRESSED = 1,
    SKIN_DISABLED = 2,
    SKIN_HOT = 3
};

// The skin's frame colour for windows it skins.
const COLORREF kSkinFrameColor = RGB(36, 84, 176);

// Draws a button face for state (SkinState) in rect; kind 2 (toolbar button) gets tighter corners.
// FALSE for a handle that is not a device context, an empty rectangle or an unknown state.
BOOL DrawSkinFace(HDC hdc, const RECT& rect, int state, int kind);

// A frame of the given width just inside rect, in colour with a light inner line.
BOOL DrawSkinFrame(HDC hdc, const RECT& rect, COLORREF color, int width);

// The skin's palette in place of the system colours it changes; others come from the system.
COLORREF SkinSysColor(int index);
