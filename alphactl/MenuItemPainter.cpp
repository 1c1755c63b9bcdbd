/*
 * Paints the items of both menu classes. PaintMenuItem builds an item in an off-screen bitmap,
 * background and frames first, then an image-list icon, then the text, and copies it to the menu
 * in one go; an alpha icon is blended on afterwards. Image-list icons are found through the
 * bindings in CBitmapMenu::m_listBitmaps, label and accelerator by splitting the item's text.
 */
#include "MenuItemPainter.h"

#include "AlphaHelper.h"

namespace {

const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

// pBinding stays null when the image comes from a -1 binding; PaintMenuItem then draws no frame on
// its account.
struct ItemImage {
    CItemBitmap* pBinding;
    CImageList* pList;
    UINT nImage;
};

// The first exact binding decides; a -1 binding met before it lends a checked item its image.
ItemImage FindItemImage(UINT nID, BOOL bChecked)
{
    ItemImage found = {nullptr, nullptr, 0};
    POSITION pos = CBitmapMenu::m_listBitmaps.GetHeadPosition();
    while (pos != nullptr) {
        CItemBitmap* pBinding = CBitmapMenu::m_listBitmaps.GetNext(pos);
        if (pBinding == nullptr)
            continue;
        if (pBinding->m_nCommandID == nID) {
            found.pBinding = pBinding;
            found.pList = bChecked ? pBinding->m_pCheckedImageList : pBinding->m_pImageList;
            found.nImage = bChecked ? pBinding->m_nCheckedImage : pBinding->m_nImage;
            return found;
        }
        // Once a list is found, later -1 bindings are passed over; an unchecked item never
        // borrows.
        if (pBinding->m_nCommandID == 0xFFFFFFFF && bChecked && found.pList == nullptr) {
            found.pList = pBinding->m_pCheckedImageList;
            found.nImage = pBinding->m_nCheckedImage;
        }
    }
    return found;
}

void DrawItemText(CDC& dc, const CString& strText, CRect rect, UINT nFormat, COLORREF crText,
                  BOOL bShadow)
{
    // The white copy one pixel down and right goes first, so that the real text lies on top of it.
    if (bShadow) {
        CRect rectShadow = rect;
        rectShadow.OffsetRect(1, 1);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(strText, rectShadow, nFormat);
    }
    dc.SetTextColor(crText);
    dc.DrawText(strText, rect, nFormat);
}

}  // namespace

void ReadMenuItemText(HMENU hMenu, UINT nID, CString& strLabel, CString& strAccel)
{
    CString strText;
    int nLen = ::GetMenuStringA(hMenu, nID, nullptr, 0, MF_BYCOMMAND);
    if (nLen > 0) {
        int nGot =
            ::GetMenuStringA(hMenu, nID, strText.GetBufferSetLength(nLen), nLen + 1, MF_BYCOMMAND);
        // A failed read leaves the text, and so both parts, empty.
        strText.ReleaseBuffer(nGot > 0 && nGot <= nLen ? nGot : 0);
    }
    // With "Open", a tab and "Ctrl+O" the tab is at 4: Left(4) gives the label and Mid(5) the
    // accelerator.
    int nTab = strText.Find('\t');
    if (nTab < 0) {
        strLabel = strText;
        strAccel.Empty();
    } else {
        strLabel = strText.Left(nTab);
        strAccel = strText.Mid(nTab + 1);
    }
}

UINT MenuItemState(HMENU hMenu, UINT nID)
{
    UINT nState = ::GetMenuState(hMenu, nID, MF_BYCOMMAND);
    // The error value has all its bits set and would otherwise pass as separator, popup and the
    // rest at once.
    return nState == 0xFFFFFFFF ? 0 : nState;
}

void PaintMenuItem(CBitmapMenu& menu, LPDRAWITEMSTRUCT pDraw, const MENUALPHAIMAGES* pAlpha)
{
    MENUDRAWINGINFO info;
    menu.ReloadSysInfo(&info);

    CDC* pMenuDC = CDC::FromHandle(pDraw->hDC);
    CDC dcAlpha;
    // Only an alpha icon needs this context; without pAlpha, hBlend stays null and it is not
    // touched.
    if (pAlpha != nullptr && !dcAlpha.CreateCompatibleDC(pMenuDC))
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(pMenuDC))
        return;
    const CRect rectItem(pDraw->rcItem);
    const int w = rectItem.Width();
    const int h = rectItem.Height();
    CBitmap bitmap;
    if (w <= 0 || h <= 0 || !bitmap.CreateCompatibleBitmap(pMenuDC, w, h))
        return;
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, info.crMenu);

    // For a menu item hwndItem holds the menu's handle.
    HMENU hMenu = (HMENU)pDraw->hwndItem;
    const UINT nID = pDraw->itemID;
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const BOOL bGrayed = (pDraw->itemState & ODS_GRAYED) != 0;
    const BOOL bChecked = (pDraw->itemState & ODS_CHECKED) != 0;

    HBITMAP hBlend = nullptr;
    BYTE nOpacity = 255;
    // Centres a 16-pixel icon: 2 in an item 20 high.
    const int y = (h - 16) / 2;
    if (MenuItemState(hMenu, nID) & MF_SEPARATOR) {
        CRect rectLine(2, 3, w - 2, 4);
        dc.DrawEdge(rectLine, EDGE_ETCHED, BF_TOP);
    } else {
        const ItemImage image = FindItemImage(nID, bChecked);
        const BOOL bHasImage = image.pList != nullptr && image.pList->GetSafeHandle() != nullptr;
        const HBITMAP hColor = pAlpha != nullptr ? pAlpha->hBitmap : nullptr;
        const HBITMAP hGray = pAlpha != nullptr ? pAlpha->hGrayBitmap : nullptr;

        COLORREF crText = bGrayed ? info.crGrayText : info.crMenuText;
        if (bSelected && (pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
            // With an icon the highlight starts at 21, just right of the frame, which covers
            // columns 1 to 20.
            const int x = (bHasImage || hColor != nullptr) ? 21 : 0;
            dc.FillSolidRect(x, 0, w - x, h, info.crHighlight);
            // Inverting turns black menu text white on the highlight; a grayed item keeps its
            // grey.
            if (!bGrayed)
                crText = info.crMenuText ^ 0xFFFFFF;
        }

        const int t = (h - 20) / 2;
        if (bChecked && hColor != nullptr) {
            dc.FillSolidRect(CRect(1, t, 19, t + 20), RGB(250, 250, 250));
            dc.Draw3dRect(1, t, 20, 20, ::GetSysColor(COLOR_BTNSHADOW),
                          ::GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        // A raised frame, the reverse of the sunken one a checked item gets above. An image-list
        // icon has it only if its binding lacks one of its two lists.
        if (bSelected && !bGrayed && !bChecked) {
            const BOOL bBindingFrame = bHasImage && image.pBinding != nullptr &&
                                       (image.pBinding->m_pImageList == nullptr ||
                                        image.pBinding->m_pCheckedImageList == nullptr);
            if (hColor != nullptr || bBindingFrame)
                dc.Draw3dRect(1, t, 20, 20, ::GetSysColor(COLOR_BTNHIGHLIGHT),
                              ::GetSysColor(COLOR_BTNSHADOW));
        }

        // An alpha bitmap wins over the image list. A grayed item without a grey bitmap falls
        // through to the engraved image, and the colour icon is drawn at full opacity only when
        // selected and unchecked.
        if (!bGrayed && hColor != nullptr) {
            hBlend = hColor;
            nOpacity = (bSelected && !bChecked) ? 255 : 180;
        } else if (bGrayed && hGray != nullptr) {
            hBlend = hGray;
        } else if (bHasImage) {
            if (bGrayed)
                menu.DrawEngravedImage(&dc, CPoint(3, y), image.pList, image.nImage);
            else
                ::ImageList_Draw(image.pList->m_hImageList, (int)image.nImage, dc.m_hDC, 3, y,
                                 ILD_TRANSPARENT);
        }

        CString strLabel, strAccel;
        ReadMenuItemText(hMenu, nID, strLabel, strAccel);
        dc.SetBkMode(TRANSPARENT);
        CFont* pOldFont =
            info.fontMenu.GetSafeHandle() != nullptr ? dc.SelectObject(&info.fontMenu) : nullptr;
        const BOOL bShadow = bGrayed && !bSelected;
        CRect rectText(24, 0, w, h);
        DrawItemText(dc, strLabel, rectText, kTextFormat, crText, bShadow);
        if (!strAccel.IsEmpty()) {
            // The accelerator is right-aligned and ends 25 short of the edge, at 128 in an item
            // 153 wide.
            rectText.right -= 25;
            DrawItemText(dc, strAccel, rectText, kTextFormat | DT_RIGHT, crText, bShadow);
        }
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }

    pMenuDC->BitBlt(rectItem.left, rectItem.top, w, h, &dc, 0, 0, SRCCOPY);
    dc.SelectObject(pOldBitmap);

    // Blended onto the menu itself, since the copy above would overwrite anything drawn there
    // earlier. hBlend can only come from pAlpha, so pAlpha is not null here.
    if (hBlend != nullptr) {
        HGDIOBJ hOld = ::SelectObject(dcAlpha.m_hDC, hBlend);
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, nOpacity, AC_SRC_ALPHA};
        glAlphaHelper.QuarnAlphaBlend(pMenuDC->m_hDC, rectItem.left + 3, rectItem.top + y,
                                      pAlpha->nSize, pAlpha->nSize, dcAlpha.m_hDC, 0, 0,
                                      pAlpha->nSize, pAlpha->nSize, blend);
        ::SelectObject(dcAlpha.m_hDC, hOld);
    }
}
