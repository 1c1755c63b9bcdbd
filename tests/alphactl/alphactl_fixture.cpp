/*
 * Builds the menus and image lists that the menu tests work on, and stands in for the system by
 * filling the measure and draw structures and calling the menu object directly. BuildPopup has to
 * come first, because Measure reads the item data that Synchronize stores in each item. Draw
 * returns the painted surface for pixel checks, and MenuTextExtent gives an independent text width
 * to compare measured sizes with.
 */
#include "alphactl_fixture.h"

#include <string.h>

namespace alphactl_test {

void BuildPopup(CMenu& menu, const MenuItem* pItems, int nCount)
{
    // A failed assertion leaves this function only; the calling test carries on.
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (int i = 0; i < nCount; ++i) {
        if (pItems[i].pszText == nullptr)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING | pItems[i].nFlags, pItems[i].nID, pItems[i].pszText);
    }
    // Comes after the loop because it converts the items present at that moment. Tests that append
    // more items call it again.
    CBitmapMenu::Synchronize(&menu);
}

CSize Measure(CBitmapMenu& menu, UINT nID)
{
    MEASUREITEMSTRUCT mis;
    memset(&mis, 0, sizeof(mis));
    mis.CtlType = ODT_MENU;
    mis.itemID = nID;
    MENUITEMINFOA mii;
    memset(&mii, 0, sizeof(mii));
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA;
    // For an id that is not in the menu the call fails and the zeroed structure passes 0 as item
    // data.
    GetMenuItemInfoA(menu.m_hMenu, nID, FALSE, &mii);
    mis.itemData = mii.dwItemData;
    menu.MeasureItem(&mis);
    return CSize(mis.itemWidth, mis.itemHeight);
}

std::unique_ptr<quarn::test::Surface> Draw(CBitmapMenu& menu, UINT nID, UINT nState, int w, int h,
                                           UINT nAction)
{
    // The magenta ground makes pixels the item leaves unpainted stand out.
    auto surface = std::make_unique<quarn::test::Surface>(w, h, RGB(255, 0, 255));
    DRAWITEMSTRUCT dis;
    memset(&dis, 0, sizeof(dis));
    dis.CtlType = ODT_MENU;
    dis.itemID = nID;
    dis.itemAction = nAction;
    dis.itemState = nState;
    dis.hwndItem = (HWND)menu.m_hMenu;
    dis.hDC = surface->dc();
    SetRect(&dis.rcItem, 0, 0, w, h);
    menu.DrawItem(&dis);
    return surface;
}

void MakeImageList(CImageList& list, const COLORREF* pColors, int nCount, BOOL bSquare)
{
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, nCount, 1));
    HDC hScreen = GetDC(nullptr);
    for (int i = 0; i < nCount; ++i) {
        HDC hMem = CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 16, 16);
        HGDIOBJ hOld = SelectObject(hMem, hBitmap);
        RECT all = {0, 0, 16, 16};
        // FillRect leaves out the right and bottom edges, so 4 to 12 fills pixels 4 to 11.
        RECT square = {4, 4, 12, 12};
        HBRUSH hMask = CreateSolidBrush(RGB(255, 0, 255));
        HBRUSH hColor = CreateSolidBrush(pColors[i]);
        FillRect(hMem, &all, bSquare ? hMask : hColor);
        if (bSquare)
            FillRect(hMem, &square, hColor);
        DeleteObject(hMask);
        DeleteObject(hColor);
        // The bitmap has to be out of the DC before the image list can read it. The list copies
        // the pixels, so the bitmap is deleted afterwards.
        SelectObject(hMem, hOld);
        DeleteDC(hMem);
        ImageList_AddMasked(list.m_hImageList, hBitmap, RGB(255, 0, 255));
        DeleteObject(hBitmap);
    }
    ReleaseDC(nullptr, hScreen);
}

CSize MenuTextExtent(const char* psz)
{
    NONCLIENTMETRICSA ncm;
    memset(&ncm, 0, sizeof(ncm));
    ncm.cbSize = 340;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0);
    HFONT hFont = CreateFontIndirectA(&ncm.lfMenuFont);
    HDC hDC = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    RECT rect = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and widens the rectangle from (0, 0), so right and bottom are the
    // extent.
    DrawTextA(hDC, psz, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(hDC, hOld);
    ReleaseDC(nullptr, hDC);
    DeleteObject(hFont);
    return CSize(rect.right, rect.bottom);
}

}  // namespace alphactl_test
