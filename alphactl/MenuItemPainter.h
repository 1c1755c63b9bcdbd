// The item painting shared by the bitmap and alpha menus.
#pragma once

#include "BitmapMenu.h"

// The full text of a menu item split at its first tab into label and accelerator text.
void ReadMenuItemText(HMENU hMenu, UINT nID, CString& strLabel, CString& strAccel);

// GetMenuState by command, with a missing item answering none of the flags.
UINT MenuItemState(HMENU hMenu, UINT nID);

// The alpha icons one item may show (either may be null) and their edge length.
struct MENUALPHAIMAGES {
    HBITMAP hBitmap;
    HBITMAP hGrayBitmap;
    int nSize;
};

// Paints one item off-screen and copies it to the menu; with pAlpha, blends its icon afterwards.
void PaintMenuItem(CBitmapMenu& menu, LPDRAWITEMSTRUCT pDraw, const MENUALPHAIMAGES* pAlpha);
