// The grid's owner drawing: rows cell by cell, the check box and icon in the image column,
// selection colours, the focus frame and the grid lines.
#include "OXGridList.h"

// Draws one row. The colours are put into the device context first because the cell and image
// helpers fill with its current background. SetRowText then moves rcItem.right to the end of the
// columns, and the focus frame and grid lines use that edge, so this order matters.
void COXGridList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An empty list is reported with itemID -1, and a pure focus change repaints nothing here.
    if ((int)lpDIS->itemID == -1 ||
        (lpDIS->itemAction != ODA_DRAWENTIRE && lpDIS->itemAction != ODA_SELECT))
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const BOOL bFocus = ::GetFocus() == m_hWnd;
    // The row counts as selected for drawing only while the list has the focus or carries
    // LVS_SHOWSELALWAYS, and m_bShowSel can turn the highlight off altogether.
    const BOOL bSelected = m_bShowSel && (bFocus || (GetStyle() & LVS_SHOWSELALWAYS)) &&
                           (lpDIS->itemState & ODS_SELECTED);
    const COLORREF crText = bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor();
    COLORREF crBack;
    if (!IsWindowEnabled())
        crBack = ::GetSysColor(COLOR_INACTIVEBORDER);
    else
        crBack = bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : GetTextBkColor();
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    SetRowText(lpDIS, bSelected);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
    // DrawFocusRect inverts pixels, so it has to come after the cells are filled; a second call
    // with the same rectangle would erase the frame.
    if ((lpDIS->itemState & ODS_FOCUS) && bFocus && m_bShowSel) {
        m_rectFocus = lpDIS->rcItem;
        pDC->DrawFocusRect(&m_rectFocus);
    }
    if (m_bGridLines)
        DrawGridLines(pDC, lpDIS);
}

// Places the cells by adding up column widths from the row's left edge, which is negative when the
// list is scrolled. With left -30 and widths 100 and 50 the cells are -30..70 and 70..120, and
// rcItem.right becomes 120.
void COXGridList::SetRowText(LPDRAWITEMSTRUCT lpDIS, BOOL bSelected)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect cell(lpDIS->rcItem);
    int nColumn = 0;
    for (; nColumn < GetNumCols(); ++nColumn) {
        LVCOLUMN column = {};
        column.mask = LVCF_FMT;
        if (!GetColumn(nColumn, &column))
            break;
        CString sText = GetItemText((int)lpDIS->itemID, nColumn);
        cell.right = cell.left + GetColumnWidth(nColumn);
        // A cell outside the clipping region is not drawn, but its width still counts for the
        // cells after it.
        if (pDC->RectVisible(&cell)) {
            CRect text(cell);
            // DrawImage advances text.left past what it draws. It works on a copy, so the next
            // column's start is unaffected.
            if (nColumn == m_nImageColumn)
                DrawImage(pDC, text, (int)lpDIS->itemID, bSelected);
            SetColItemText(pDC, sText, text, column.fmt, DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        cell.left = cell.right;
    }
    if (nColumn > 0)
        lpDIS->rcItem.right = cell.right;
}

void COXGridList::SetColItemText(CDC* pDC, CString& strText, CRect& rect, UINT nColumnFormat,
                                 UINT nDrawFormat)
{
    // An empty string with ETO_OPAQUE fills the rectangle with the device context's background
    // colour, erasing the whole cell before the text goes in.
    pDC->ExtTextOut(rect.left, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, "", 0, nullptr);
    CRect text(rect.left + 2, rect.top + 1, rect.right - 2, rect.bottom);
    // Alignment comes from the column, so the caller's alignment bits are dropped; DT_LEFT is zero
    // and remains as the default. The mask is needed because fmt can hold other flags:
    // LVCFMT_RIGHT with LVCFMT_IMAGE still gives DT_RIGHT.
    UINT nFormat = nDrawFormat & ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if ((nColumnFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        nFormat |= DT_RIGHT;
    else if ((nColumnFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        nFormat |= DT_CENTER;
    pDC->DrawText(strText, -1, &text, nFormat);
}

// Draws the check box and then the icon, moving rect.left past each so that the text starts behind
// them. FALSE means the item could not be read; having no image to draw still returns TRUE.
BOOL COXGridList::DrawImage(CDC* pDC, CRect& rect, int nItem, BOOL bSelected)
{
    LVITEM lvi = {};
    lvi.mask = LVIF_IMAGE | LVIF_STATE;
    lvi.iItem = nItem;
    lvi.stateMask = LVIS_STATEIMAGEMASK;
    if (!DefWindowProc(LVM_GETITEM, 0, (LPARAM)&lvi))
        return FALSE;
    HIMAGELIST hStates = (HIMAGELIST)DefWindowProc(LVM_GETIMAGELIST, LVSIL_STATE, 0);
    HIMAGELIST hSmall = (HIMAGELIST)DefWindowProc(LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    // The state image number sits in bits 12 to 15 and counts from one, with zero for none. State
    // 0x2000 gives index 1, and zero gives -1, which draws no check box.
    const int nCheck = (int)((lvi.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
    // A size counts only when the image list answered for that image.
    IMAGEINFO info = {};
    CSize check(0, 0), icon(0, 0);
    const bool bCheck =
        hStates != nullptr && nCheck >= 0 && ImageList_GetImageInfo(hStates, nCheck, &info);
    if (bCheck)
        check =
            CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    const bool bIcon = hSmall != nullptr && ImageList_GetImageInfo(hSmall, lvi.iImage, &info);
    if (bIcon)
        icon =
            CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    if (!bCheck && !bIcon)
        return TRUE;
    // Clears the strip behind both images over the full row height; a missing image adds no width.
    CRect fill(rect.left, rect.top, rect.left + check.cx + icon.cx, rect.bottom);
    pDC->ExtTextOut(fill.left, fill.top, ETO_OPAQUE, &fill, "", 0, nullptr);
    const COLORREF crBack = pDC->GetBkColor();
    if (bCheck) {
        // The image list paints its transparent parts in its own background colour, so it borrows
        // the row's colour and gets the old one back, since the list is shared by other rows.
        const COLORREF crOld = ImageList_SetBkColor(hStates, crBack);
        // Centres the image vertically: 16 pixels in a 20 pixel row start 2 below the top. A
        // taller image starts at the top.
        const int y =
            check.cy < rect.Height() ? rect.top + (rect.Height() - check.cy) / 2 : rect.top;
        ImageList_Draw(hStates, nCheck, pDC->m_hDC, rect.left, y, ILD_NORMAL);
        ImageList_SetBkColor(hStates, crOld);
        rect.left += check.cx;
    }
    if (bIcon) {
        const COLORREF crOld = ImageList_SetBkColor(hSmall, crBack);
        const int y = icon.cy < rect.Height() ? rect.top + (rect.Height() - icon.cy) / 2 : rect.top;
        ImageList_Draw(hSmall, lvi.iImage, pDC->m_hDC, rect.left, y,
                       bSelected ? ILD_SELECTED : ILD_NORMAL);
        ImageList_SetBkColor(hSmall, crOld);
        rect.left += icon.cx;
    }
    return TRUE;
}

BOOL COXGridList::DrawGridLines(CDC* pDC, LPDRAWITEMSTRUCT lpDIS)
{
    // Without a grid pen the lines use the pen already selected, and there is nothing to restore
    // afterwards.
    CPen* pOld = m_gridPen.m_hObject != nullptr ? pDC->SelectObject(&m_gridPen) : nullptr;
    const RECT& item = lpDIS->rcItem;
    if (m_bVerticalLines) {
        pDC->SetWindowOrg(0, 0);
        // Rows start on even pixels so that the alternating dots line up from row to row.
        const int y0 = item.top + item.top % 2;
        const int nWidth = item.right - item.left;
        // x is the running right edge of a column relative to the row. Widths 60 and 40 give lines
        // at offsets 59 and 99, the last pixel of each column.
        int x = GetColumnWidth(0);
        for (int n = 0; x <= nWidth && n < m_nNumCols; ++n) {
            pDC->MoveTo(item.left + x - 1, y0);
            pDC->LineTo(item.left + x - 1, item.bottom);
            x += GetColumnWidth(n + 1);
        }
    }
    if (m_bHorizontalLines && item.bottom != 0) {
        pDC->MoveTo(0, item.bottom - 1);
        pDC->LineTo(item.right, item.bottom - 1);
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    return TRUE;
}

BOOL COXGridList::SetGridLines(BOOL bGridLines, COLORREF crColor, BOOL bRedraw)
{
    m_bGridLines = bGridLines;
    if (bGridLines) {
        // Attach needs an object without a handle, so the old pen goes first. Switching the lines
        // off keeps the pen, and GetGridLines can still report its colour.
        m_gridPen.DeleteObject();
        LOGBRUSH lb = {BS_SOLID, crColor, 0};
        // PS_ALTERNATE sets every other pixel for a dotted line; a solid pen stands in if that
        // style cannot be created.
        HPEN hPen = ::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
        if (hPen == nullptr)
            hPen = ::ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &lb, 0, nullptr);
        m_gridPen.Attach(hPen);
    }
    if (bRedraw && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

BOOL COXGridList::GetGridLines(BOOL& bGridLines, COLORREF& crColor) const
{
    bGridLines = m_bGridLines;
    crColor = 0;
    if (m_gridPen.m_hObject != nullptr) {
        EXTLOGPEN elp = {};
        if (::GetObjectA(m_gridPen.m_hObject, sizeof(elp), &elp) != 0)
            crColor = elp.elpColor;
    }
    return TRUE;
}

BOOL COXGridList::SetGridLineOrientation(BOOL bHorizontal, BOOL bVertical)
{
    // The negations compare truth values, so 1 and 2 count as the same setting and cause no
    // repaint.
    if (!bHorizontal == !m_bHorizontalLines && !bVertical == !m_bVerticalLines)
        return TRUE;
    m_bHorizontalLines = bHorizontal;
    m_bVerticalLines = bVertical;
    if (m_bGridLines && m_hWnd != nullptr)
        Invalidate(TRUE);
    return TRUE;
}

BOOL COXGridList::GetGridLineOrientation(BOOL& bHorizontal, BOOL& bVertical) const
{
    bHorizontal = m_bHorizontalLines;
    bVertical = m_bVerticalLines;
    return TRUE;
}

// Keeps the last row's rectangle out of the base class's erase, since DrawItem fills its cells
// itself, and then invalidates it without a further erase.
BOOL COXGridList::OnEraseBkgnd(CDC* pDC)
{
    const int nCount = GetItemCount();
    CRect last;
    const bool bRows = nCount > 0 && GetItemRect(nCount - 1, last, LVIR_BOUNDS);
    if (bRows) {
        CRect clip;
        pDC->GetClipBox(&clip);
        if (last.bottom > clip.bottom)
            last.bottom = clip.bottom;
        pDC->ExcludeClipRect(&last);
    }
    const BOOL bResult = CListCtrl::OnEraseBkgnd(pDC);
    if (bRows)
        InvalidateRect(&last, FALSE);
    return bResult;
}
