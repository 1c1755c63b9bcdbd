// Shared pieces of the alpha menu, list and tree tests.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <BitmapMenu.h>

#include <gtest/gtest.h>
#include <testsupport/gdi.h>
#include <testsupport/surface.h>

#include <memory>

#include "alphactl_res.h"

namespace alphactl_test {

// One item of a test popup: text (NULL for a separator) and flags for AppendMenu.
struct MenuItem {
    UINT nID;
    const char* pszText;
    UINT nFlags;
};

// Builds the items into the menu object's own popup and makes them owner-drawn.
void BuildPopup(CMenu& menu, const MenuItem* pItems, int nCount);

// Measures one item as the system would ask for it.
CSize Measure(CBitmapMenu& menu, UINT nID);

// Paints one item of `menu` into a fresh w x h surface through DrawItem.
std::unique_ptr<quarn::test::Surface> Draw(CBitmapMenu& menu, UINT nID, UINT nState, int w = 120,
                                           int h = 20, UINT nAction = ODA_DRAWENTIRE);

// An image list of 16x16 images, each one flat colour; with bSquare only the square 4..11 is
// opaque, the rest transparent.
void MakeImageList(CImageList& list, const COLORREF* pColors, int nCount, BOOL bSquare = FALSE);

// The text extent of a string in the menu font.
CSize MenuTextExtent(const char* psz);

using quarn::test::CountPixels;
using quarn::test::LiveGdiObjects;

// The premultiplied pixel of a flat opaque test icon.
inline uint32_t Opaque(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

const COLORREF kRed = RGB(200, 30, 20);
const COLORREF kBlue = RGB(10, 60, 200);
const COLORREF kGreen = RGB(40, 180, 30);
const COLORREF kBig = RGB(30, 90, 90);

}  // namespace alphactl_test
