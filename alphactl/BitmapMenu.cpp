/*
 * Runs an owner-drawn menu: Initialize loads it, Synchronize marks its items owner-drawn,
 * MeasureItem sizes them and DrawItem leaves the painting to PaintMenuItem. Synchronize also
 * stores the menu handle in each item's data, where MeasureItem reads it back, so an item has to
 * be synchronized before it is measured. ReloadSysInfo supplies both measuring and painting with
 * the current menu font and colours.
 */
#include "BitmapMenu.h"

#include <string.h>

#include "MenuItemPainter.h"

MENUDRAWINGINFO::MENUDRAWINGINFO()
    : crHighlight(0), crMenu(0), crMenuText(0), crGrayText(0), dwCheckMarkSize(0)
{
    memset(&ncm, 0, sizeof(ncm));
}

MENUDRAWINGINFO::~MENUDRAWINGINFO()
{
    fontMenu.DeleteObject();
}

CBitmapMenu::CBitmapMenu() {}

CBitmapMenu::~CBitmapMenu()
{
    DestroyMenu();
}

BOOL CBitmapMenu::Initialize(UINT nIDResource, CWnd* pWnd)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
    HMENU hMenu = ::LoadMenuA(hInstance, MAKEINTRESOURCE(nIDResource));
    if (hMenu == nullptr)
        return FALSE;
    if (!Attach(hMenu)) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    if (pWnd != nullptr) {
        // SetMenu does not destroy the menu it replaces, so the old one is fetched first and
        // destroyed afterwards.
        CMenu* pOldMenu = pWnd->GetMenu();
        pWnd->SetMenu(this);
        if (pOldMenu != nullptr)
            pOldMenu->DestroyMenu();
    }
    return TRUE;
}

// Stores the addresses of the array's elements, not copies, so the array must stay in place until
// RemoveBitmaps. An address already in the list is skipped: adding the same three bindings twice
// returns 3, then 0.
UINT CBitmapMenu::AddBitmaps(CItemBitmap* pBitmaps, UINT nCount)
{
    if (pBitmaps == nullptr)
        return 0;
    UINT nAdded = 0;
    for (UINT i = 0; i < nCount; i++) {
        if (m_listBitmaps.Find(&pBitmaps[i]) == nullptr) {
            m_listBitmaps.AddTail(&pBitmaps[i]);
            nAdded++;
        }
    }
    return nAdded;
}

UINT CBitmapMenu::RemoveBitmaps(CItemBitmap* pBitmaps, UINT nCount)
{
    if (pBitmaps == nullptr)
        return 0;
    UINT nRemoved = 0;
    for (UINT i = 0; i < nCount; i++) {
        POSITION pos = m_listBitmaps.Find(&pBitmaps[i]);
        if (pos != nullptr) {
            m_listBitmaps.RemoveAt(pos);
            nRemoved++;
        }
    }
    return nRemoved;
}

void CBitmapMenu::ReloadSysInfo(MENUDRAWINGINFO* pInfo) const
{
    pInfo->crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    pInfo->crMenu = ::GetSysColor(COLOR_MENU);
    pInfo->crMenuText = ::GetSysColor(COLOR_MENUTEXT);
    pInfo->crGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    memset(&pInfo->ncm, 0, sizeof(pInfo->ncm));
    pInfo->ncm.cbSize = 340;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &pInfo->ncm, 0);
    pInfo->dwCheckMarkSize = (DWORD)::GetMenuCheckMarkDimensions();

    const LOGFONTA& lfMenu = pInfo->ncm.lfMenuFont;
    // A font that still matches is kept. The fields before the face name are compared as bytes,
    // the name as a string, since whatever follows its terminator may differ.
    if (pInfo->fontMenu.GetSafeHandle() != nullptr) {
        LOGFONTA lf;
        if (pInfo->fontMenu.GetLogFont(&lf) != 0 &&
            memcmp(&lf, &lfMenu, offsetof(LOGFONTA, lfFaceName)) == 0 &&
            strncmp(lf.lfFaceName, lfMenu.lfFaceName, LF_FACESIZE) == 0)
            return;
        pInfo->fontMenu.DeleteObject();
    }
    pInfo->fontMenu.CreateFontIndirect(&lfMenu);
}

void CBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT pMeasure)
{
    HMENU hMenu = (HMENU)pMeasure->itemData;
    const UINT nState = MenuItemState(hMenu, pMeasure->itemID);
    if (nState & MF_SEPARATOR) {
        pMeasure->itemWidth = 26;
        pMeasure->itemHeight = 9;
        return;
    }

    // Without a main window the screen's context measures.
    CClientDC dc(AfxGetMainWnd());
    MENUDRAWINGINFO info;
    ReloadSysInfo(&info);
    CFont* pOldFont =
        info.fontMenu.GetSafeHandle() != nullptr ? dc.SelectObject(&info.fontMenu) : nullptr;

    CString strLabel, strAccel;
    ReadMenuItemText(hMenu, pMeasure->itemID, strLabel, strAccel);
    CRect rect(0, 0, 0, 0);
    dc.DrawText(strLabel, rect, DT_CALCRECT | DT_SINGLELINE);
    if (!strAccel.IsEmpty()) {
        CRect rectAccel(0, 0, 0, 0);
        dc.DrawText(strAccel, rectAccel, DT_CALCRECT | DT_SINGLELINE);
        // A label 60 wide with an accelerator 40 wide comes to 60 + 40 + 30 = 130 here, and to 153
        // with the 23 added below.
        rect.right += rectAccel.Width() + 30;
        if (rectAccel.bottom > rect.bottom)
            rect.bottom = rectAccel.bottom;
    }
    if (nState & MF_POPUP)
        rect.right += 20;
    // info is destroyed before dc, so its font must be out of the context by then.
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);

    pMeasure->itemWidth = rect.Width() + 23;
    int nHeight = rect.Height() + 2;
    if (nHeight < 20)
        nHeight = 20;
    // Rounds up to an even height: text 13 high is raised to the minimum of 20, text 21 high gives
    // 23 and then 24.
    pMeasure->itemHeight = (nHeight + 1) & ~1;
}

void CBitmapMenu::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    PaintMenuItem(*this, pDraw, nullptr);
}

void CBitmapMenu::DrawEngravedImage(CDC* pDC, POINT pt, CImageList* pImageList, UINT nImage)
{
    if (pImageList == nullptr || pImageList->GetSafeHandle() == nullptr)
        return;
    // A bitmap compatible with a fresh memory context is monochrome, so drawing into it reduces
    // the image to a black shape on white.
    CDC dcMono;
    CDC dcColor;
    CBitmap bitmapMono;
    CBitmap bitmapColor;
    if (!dcMono.CreateCompatibleDC(nullptr) || !dcColor.CreateCompatibleDC(pDC) ||
        !bitmapMono.CreateCompatibleBitmap(&dcMono, 16, 16) ||
        !bitmapColor.CreateCompatibleBitmap(pDC, 16, 16))
        return;
    CBitmap* pOldMono = dcMono.SelectObject(&bitmapMono);
    CBitmap* pOldColor = dcColor.SelectObject(&bitmapColor);

    dcMono.PatBlt(0, 0, 16, 16, WHITENESS);
    ::ImageList_Draw(pImageList->m_hImageList, (int)nImage, dcMono.m_hDC, 0, 0, ILD_TRANSPARENT);

    // Monochrome sources take the destination's colours: white must stay white, black black.
    const COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    // Where the mask is black, MERGEPAINT paints white one pixel down and right, and SRCAND then
    // paints black at the image's own place. White leaves the menu as it was.
    pDC->BitBlt(pt.x + 1, pt.y + 1, 16, 16, &dcMono, 0, 0, MERGEPAINT);
    pDC->BitBlt(pt.x, pt.y, 16, 16, &dcMono, 0, 0, SRCAND);

    dcColor.FillSolidRect(0, 0, 16, 16, RGB(127, 127, 127));
    // The inverted mask cuts the grey square down to the shape, and SRCPAINT then lays that grey
    // over the black one.
    dcMono.PatBlt(0, 0, 16, 16, DSTINVERT);
    // Has to follow the fill: FillSolidRect leaves its grey behind as the background colour.
    dcColor.SetBkColor(RGB(255, 255, 255));
    dcColor.SetTextColor(RGB(0, 0, 0));
    dcColor.BitBlt(0, 0, 16, 16, &dcMono, 0, 0, SRCAND);
    pDC->BitBlt(pt.x, pt.y, 16, 16, &dcColor, 0, 0, SRCPAINT);

    pDC->SetBkColor(crOldBk);
    pDC->SetTextColor(crOldText);
    dcColor.SelectObject(pOldColor);
    dcMono.SelectObject(pOldMono);
}

// Handles the items of this one menu only; a submenu has to be passed in on its own.
void CBitmapMenu::Synchronize(CMenu* pMenu)
{
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return;
    HMENU hMenu = pMenu->m_hMenu;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; nPos++) {
        const UINT nState = ::GetMenuState(hMenu, nPos, MF_BYPOSITION);
        // Popups have no command ID and separators need not have one of their own, so both are
        // addressed by position.
        const BOOL bByPosition = nState != 0xFFFFFFFF && (nState & (MF_POPUP | MF_SEPARATOR)) != 0;
        const UINT nItem = bByPosition ? (UINT)nPos : ::GetMenuItemID(hMenu, nPos);
        MENUITEMINFOA mii;
        memset(&mii, 0, sizeof(mii));
        mii.cbSize = 48;
        // The text is not in the mask, so it stays readable for ReadMenuItemText once the item is
        // owner-drawn.
        mii.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
        if (!::GetMenuItemInfoA(hMenu, nItem, bByPosition, &mii))
            continue;
        mii.fType |= MFT_OWNERDRAW;
        mii.dwItemData = (ULONG_PTR)hMenu;
        ::SetMenuItemInfoA(hMenu, nItem, bByPosition, &mii);
    }
}
